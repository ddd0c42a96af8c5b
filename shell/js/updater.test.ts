import { afterEach, describe, expect, it } from "vitest";
import { installFakeShell, type FakeShell } from "./testing/fake-shell";
import { check, type DownloadEvent } from "./updater";

let shell: FakeShell | undefined;
afterEach(() => shell?.uninstall());

const found = {
  rid: 3,
  currentVersion: "0.3.33",
  version: "0.4.0",
  date: "2025-01-15T10:00:00Z",
  body: "Faster uploads",
  rawJson: { version: "0.4.0" },
};

const progress: DownloadEvent[] = [
  { event: "Started", data: { contentLength: 300 } },
  { event: "Progress", data: { chunkLength: 200 } },
  { event: "Progress", data: { chunkLength: 100 } },
  { event: "Finished" },
];

// The native side sends the progress events of update 3 before it answers, as it does.
function updaterShell(install: () => void): FakeShell {
  const installed = installFakeShell({
    handle: (cmd) => {
      if (cmd === "plugin:updater|check") return found;
      if (cmd === "plugin:updater|download_and_install") {
        progress.forEach((event) => installed.deliver("updater://progress/3", event));
        install();
      }
      return null;
    },
  });
  return installed;
}

describe("updater", () => {
  it("check answers null when there is no newer release", async () => {
    shell = installFakeShell({ handle: () => null });
    await expect(check()).resolves.toBeNull();
    expect(shell.calls).toEqual([{ cmd: "plugin:updater|check", args: undefined }]);
  });

  it.each<[string, () => void, string | undefined]>([
    ["installs", () => undefined, undefined],
    [
      "is refused",
      () => {
        throw "the update was refused: the update's signature does not match its contents";
      },
      "the update was refused: the update's signature does not match its contents",
    ],
  ])(
    "a found update reports its progress in order and stops listening when it %s",
    async (_, install, error) => {
      shell = updaterShell(install);
      const update = await check();
      expect(update).toMatchObject({
        version: "0.4.0",
        currentVersion: "0.3.33",
        date: found.date,
        body: found.body,
      });

      const received: DownloadEvent[] = [];
      const done = update!.downloadAndInstall((event) => received.push(event));
      if (error) await expect(done).rejects.toBe(error);
      else await expect(done).resolves.toBeUndefined();

      expect(received).toEqual(progress);
      expect(shell.handlerCount("updater://progress/3")).toBe(0);
      expect(shell.calls.slice(1)).toEqual([
        { cmd: "plugin:event|listen", args: { event: "updater://progress/3" } },
        { cmd: "plugin:updater|download_and_install", args: { rid: 3 } },
        { cmd: "plugin:event|unlisten", args: { event: "updater://progress/3" } },
      ]);
    },
  );

  it("installs without listening when nobody follows the progress", async () => {
    shell = updaterShell(() => undefined);
    await (await check())!.downloadAndInstall();
    expect(shell.calls.map((call) => call.cmd)).toEqual([
      "plugin:updater|check",
      "plugin:updater|download_and_install",
    ]);
  });
});
