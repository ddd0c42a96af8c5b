import { installFakeShell, type FakeShell } from "@shell/testing/fake-shell";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { BrowserNotOpenedError, openExternalUrl, openInSystemBrowser } from "./open-external-url";
import { toastError } from "./toasts";

vi.mock("./toasts", () => ({ toastError: vi.fn() }));

let shell: FakeShell | undefined;
afterEach(() => shell?.uninstall());
beforeEach(() => {
  vi.spyOn(console, "warn").mockImplementation(() => undefined);
  vi.spyOn(console, "error").mockImplementation(() => undefined);
});

const opened = () => shell?.calls.filter((call) => call.cmd === "plugin:opener|open_url") ?? [];

describe("openExternalUrl", () => {
  it.each([
    ["https://murvel.app/terms", true],
    ["HTTP://localhost:8000/x", true],
    ["mailto:help@murvel.app", true],
    ["tel:+4412345", true],
    ["file:///etc/passwd", false],
    ["javascript:alert(1)", false],
    ["murvel://auth?token=t", false],
    ["/relative/path", false],
  ])("desktop: %s is opened through the opener: %s", async (url, allowed) => {
    shell = installFakeShell();
    const open = vi.spyOn(window, "open").mockReturnValue(null);
    await openExternalUrl(url);
    expect(opened()).toEqual(allowed ? [{ cmd: "plugin:opener|open_url", args: { url } }] : []);
    expect(open).not.toHaveBeenCalled();
  });

  it("says so in a toast, with the address to copy, when nothing opens it", async () => {
    vi.mocked(toastError).mockClear();
    shell = installFakeShell({
      handle: (cmd) => {
        if (cmd === "plugin:opener|open_url") throw "Operation not supported";
        return null;
      },
    });
    const open = vi.spyOn(window, "open").mockReturnValue(null);
    await expect(openExternalUrl("https://x.example/terms")).resolves.toBeUndefined();
    // A new page would go to the same handler that just failed.
    expect(open).not.toHaveBeenCalled();
    expect(toastError).toHaveBeenCalledTimes(1);
    const [title, options] = vi.mocked(toastError).mock.calls[0]!;
    expect(title).toBe("This link could not be opened");
    expect(String(options?.description)).toContain("https://x.example/terms");
    expect(String(options?.description)).not.toContain("Operation not supported");
    const action = options?.action as unknown as { onClick(): void };
    action.onClick();
    expect(shell.calls.at(-1)).toEqual({
      cmd: "plugin:clipboard-manager|write_text",
      args: { text: "https://x.example/terms" },
    });
  });

  it("for a sign-in, fails with the address kept", async () => {
    shell = installFakeShell({
      handle: () => {
        throw "Operation not supported";
      },
    });
    const failure = await openInSystemBrowser("https://auth.example/start").catch((e) => e);
    expect(failure).toBeInstanceOf(BrowserNotOpenedError);
    expect(failure).toMatchObject({
      url: "https://auth.example/start",
      message: "Your web browser could not be opened.",
    });
  });

  it("browser mode opens a new page and never navigates this one", async () => {
    const open = vi.spyOn(window, "open").mockReturnValue(null);
    const before = window.location.href;
    await openExternalUrl("https://murvel.app");
    await openExternalUrl("file:///etc/passwd");
    expect(open.mock.calls).toEqual([["https://murvel.app", "_blank", "noopener,noreferrer"]]);
    expect(window.location.href).toBe(before);
  });
});
