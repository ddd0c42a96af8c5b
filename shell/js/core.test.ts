import { afterEach, describe, expect, it } from "vitest";
import { invoke, isDesktopShell, SHELL_UNAVAILABLE } from "./core";
import { installFakeShell, type FakeShell } from "./testing/fake-shell";

let shell: FakeShell | undefined;
afterEach(() => shell?.uninstall());

describe("outside the desktop shell", () => {
  it("is not the desktop shell and rejects commands with the plain error text", async () => {
    expect(isDesktopShell()).toBe(false);
    await expect(invoke("get_platform_info")).rejects.toBe("desktop shell is not available");
    expect(SHELL_UNAVAILABLE).toBe("desktop shell is not available");
  });
});

describe("inside the desktop shell", () => {
  it("is the desktop shell once the bridge exists", () => {
    shell = installFakeShell();
    expect(isDesktopShell()).toBe(true);
  });

  it("passes command name and arguments through and resolves with the answer", async () => {
    shell = installFakeShell({ handle: () => ({ name: "linux" }) });
    const bytes = new Uint8Array([1, 2, 3]);

    await expect(invoke("get_platform_info", { verbose: true })).resolves.toEqual({
      name: "linux",
    });
    await invoke("upload_chunk", bytes);

    expect(shell.calls).toEqual([
      { cmd: "get_platform_info", args: { verbose: true } },
      { cmd: "upload_chunk", args: bytes },
    ]);
  });

  it("rejects with the native error string unchanged, not wrapped in an Error", async () => {
    shell = installFakeShell({
      handle: () => {
        throw "Audio initialization timeout";
      },
    });
    await expect(invoke("start_system_audio_capture")).rejects.toBe("Audio initialization timeout");
  });
});
