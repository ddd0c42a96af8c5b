import { afterEach, describe, expect, it, vi } from "vitest";
import { getIdentifier, getName, getVersion } from "./app";
import { readText, writeText } from "./clipboard";
import { getCurrent, onOpenUrl } from "./deep-link";
import { openUrl } from "./opener";
import { relaunch } from "./process";
import { installFakeShell, type FakeShell } from "./testing/fake-shell";

let shell: FakeShell | undefined;
afterEach(() => shell?.uninstall());

describe("in the desktop shell", () => {
  it.each<[string, () => Promise<unknown>, string, Record<string, unknown> | undefined]>([
    [
      "openUrl",
      () => openUrl("https://example.com/help"),
      "plugin:opener|open_url",
      {
        url: "https://example.com/help",
      },
    ],
    [
      "writeText",
      () => writeText("share link"),
      "plugin:clipboard-manager|write_text",
      {
        text: "share link",
      },
    ],
    ["readText", () => readText(), "plugin:clipboard-manager|read_text", undefined],
    ["getCurrent", () => getCurrent(), "plugin:deep-link|get_current", undefined],
    ["getVersion", () => getVersion(), "plugin:app|version", undefined],
    ["getName", () => getName(), "plugin:app|name", undefined],
    ["getIdentifier", () => getIdentifier(), "plugin:app|identifier", undefined],
    ["relaunch", () => relaunch(), "plugin:process|restart", undefined],
  ])("%s calls %s", async (_, call, cmd, args) => {
    shell = installFakeShell();
    await call();
    expect(shell.calls).toEqual([{ cmd, args }]);
  });

  it("onOpenUrl hands over the links of each delivery", async () => {
    shell = installFakeShell();
    const handler = vi.fn();
    await onOpenUrl(handler);
    shell.deliver("deep-link://new-url", ["example://auth?token=t"]);
    expect(shell.calls[0]).toEqual({
      cmd: "plugin:event|listen",
      args: { event: "deep-link://new-url" },
    });
    expect(handler).toHaveBeenCalledWith(["example://auth?token=t"]);
  });

  it("onOpenUrl first reports the link the app was started with", async () => {
    shell = installFakeShell({
      handle: (cmd) => (cmd === "plugin:deep-link|get_current" ? ["example://auth?token=s"] : null),
    });
    const handler = vi.fn();
    await onOpenUrl(handler);
    expect(handler).toHaveBeenCalledTimes(1);
    expect(handler).toHaveBeenCalledWith(["example://auth?token=s"]);
  });

  it("does not use the browser's own clipboard or window.open", async () => {
    shell = installFakeShell({ handle: () => "from native" });
    const open = vi.spyOn(window, "open");
    const clipboard = { writeText: vi.fn(), readText: vi.fn() };
    vi.stubGlobal("navigator", { clipboard });

    await openUrl("https://example.com");
    await expect(readText()).resolves.toBe("from native");

    expect(open).not.toHaveBeenCalled();
    expect(clipboard.readText).not.toHaveBeenCalled();
  });
});

describe("in a plain browser", () => {
  it("openUrl opens a new page without an opener and leaves this page alone", async () => {
    const open = vi.spyOn(window, "open").mockReturnValue(null);
    const before = window.location.href;

    await openUrl("https://example.com/terms");

    expect(open).toHaveBeenCalledWith("https://example.com/terms", "_blank", "noopener,noreferrer");
    expect(window.location.href).toBe(before);
  });

  it("the clipboard functions use the browser's clipboard", async () => {
    const clipboard = {
      writeText: vi.fn().mockResolvedValue(undefined),
      readText: vi.fn().mockResolvedValue("copied"),
    };
    vi.stubGlobal("navigator", { clipboard });

    await writeText("share link");

    expect(clipboard.writeText).toHaveBeenCalledWith("share link");
    await expect(readText()).resolves.toBe("copied");
  });

  it("the clipboard functions fail clearly where the browser offers no clipboard", async () => {
    vi.stubGlobal("navigator", {});
    await expect(writeText("x")).rejects.toBe("clipboard is not available");
    await expect(readText()).rejects.toBe("clipboard is not available");
  });

  it("getCurrent answers that the app was started without deep links", async () => {
    await expect(getCurrent()).resolves.toBeNull();
  });

  it.each([
    ["getVersion", getVersion],
    ["relaunch", relaunch],
    ["onOpenUrl", () => onOpenUrl(() => undefined)],
  ])("%s rejects with the plain error text", async (_, call) => {
    await expect(call()).rejects.toBe("desktop shell is not available");
  });
});
