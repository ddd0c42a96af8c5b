import { installFakeShell, type FakeShell } from "@shell/testing/fake-shell";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { audioFileExists, deleteRecordingAudio, saveRecordingAudio } from "./audio-store";

let shell: FakeShell | undefined;
const files = new Set<string>();

function install() {
  shell = installFakeShell({
    handle(cmd, args) {
      const a = (args ?? {}) as Record<string, unknown>;
      switch (cmd) {
        case "plugin:path|resolve_directory":
          return "/home/u/.local/share/app";
        case "plugin:path|join":
          return (a.paths as string[]).join("/");
        case "plugin:fs|write_file":
          return void files.add(String(a.path));
        case "plugin:fs|rename":
          files.delete(String(a.oldPath));
          return void files.add(String(a.newPath));
        case "plugin:fs|exists":
          if (String(a.path).includes("unreadable")) throw "permission denied";
          return files.has(String(a.path));
        case "plugin:fs|remove":
          return void files.delete(String(a.path));
        default:
          return null;
      }
    },
  });
}

beforeEach(() => {
  files.clear();
  for (const level of ["info", "error"] as const)
    vi.spyOn(console, level).mockImplementation(() => undefined);
});
afterEach(() => {
  shell?.uninstall();
  shell = undefined;
  vi.restoreAllMocks();
});

describe("the local audio store", () => {
  it("writes beside the final name and renames, with the extension of its MIME table", async () => {
    install();
    const saved = await saveRecordingAudio("r1", new Blob([new Uint8Array(7)]), "video/x-matroska");
    expect(saved).toEqual({ path: "/home/u/.local/share/app/local_recordings/r1.wav", size: 7 });
    expect(
      shell!.calls.map((call) => call.cmd).filter((cmd) => cmd.startsWith("plugin:fs")),
    ).toEqual(["plugin:fs|mkdir", "plugin:fs|write_file", "plugin:fs|rename"]);
    expect([...files]).toEqual([saved.path]);
  });

  it("deletes quietly when the file is gone, and answers false when the check fails", async () => {
    install();
    await expect(deleteRecordingAudio("/x/missing.wav")).resolves.toBeUndefined();
    expect(await audioFileExists("/x/unreadable.wav")).toBe(false);
  });

  it("is desktop-only", async () => {
    await expect(saveRecordingAudio("r1", new Blob([]), "audio/wav")).rejects.toThrow(
      "Audio storage is only available in desktop mode",
    );
    expect(await audioFileExists("/x")).toBe(false);
  });
});
