import { afterEach, describe, expect, it, vi } from "vitest";
import { openUrl } from "./opener";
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
  ])("%s calls %s", async (_, call, cmd, args) => {
    shell = installFakeShell();
    await call();
    expect(shell.calls).toEqual([{ cmd, args }]);
  });

  it("does not use window.open", async () => {
    shell = installFakeShell({ handle: () => "from native" });
    const open = vi.spyOn(window, "open");

    await openUrl("https://example.com");

    expect(open).not.toHaveBeenCalled();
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
});
