import { afterEach, describe, expect, it, vi } from "vitest";
import { readText, writeText } from "./clipboard";
import { installFakeShell, type FakeShell } from "./testing/fake-shell";

let shell: FakeShell | undefined;
afterEach(() => shell?.uninstall());

describe("in the desktop shell", () => {
  it.each<[string, () => Promise<unknown>, string, Record<string, unknown> | undefined]>([
    [
      "writeText",
      () => writeText("share link"),
      "plugin:clipboard-manager|write_text",
      {
        text: "share link",
      },
    ],
    ["readText", () => readText(), "plugin:clipboard-manager|read_text", undefined],
  ])("%s calls %s", async (_, call, cmd, args) => {
    shell = installFakeShell();
    await call();
    expect(shell.calls).toEqual([{ cmd, args }]);
  });

  it("does not use the browser's own clipboard", async () => {
    shell = installFakeShell({ handle: () => "from native" });
    const clipboard = { writeText: vi.fn(), readText: vi.fn() };
    vi.stubGlobal("navigator", { clipboard });

    await expect(readText()).resolves.toBe("from native");

    expect(clipboard.readText).not.toHaveBeenCalled();
  });
});

describe("in a plain browser", () => {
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
});
