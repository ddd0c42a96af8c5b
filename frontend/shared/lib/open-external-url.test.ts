import { installFakeShell, type FakeShell } from "@shell/testing/fake-shell";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { openExternalUrl } from "./open-external-url";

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

  it("falls back to a new page when the opener fails", async () => {
    shell = installFakeShell({
      handle: () => {
        throw "Not allowed to open url https://x.example";
      },
    });
    const open = vi.spyOn(window, "open").mockReturnValue(null);
    await expect(openExternalUrl("https://x.example")).resolves.toBeUndefined();
    expect(open).toHaveBeenCalledWith("https://x.example", "_blank", "noopener,noreferrer");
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
