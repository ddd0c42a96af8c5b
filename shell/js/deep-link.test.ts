import { afterEach, describe, expect, it, vi } from "vitest";
import { getCurrent, onOpenUrl } from "./deep-link";
import { installFakeShell, type FakeShell } from "./testing/fake-shell";

let shell: FakeShell | undefined;
afterEach(() => shell?.uninstall());

describe("in the desktop shell", () => {
  it.each<[string, () => Promise<unknown>, string, Record<string, unknown> | undefined]>([
    ["getCurrent", () => getCurrent(), "plugin:deep-link|get_current", undefined],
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
});

describe("in a plain browser", () => {
  it("getCurrent answers that the app was started without deep links", async () => {
    await expect(getCurrent()).resolves.toBeNull();
  });

  it.each([["onOpenUrl", () => onOpenUrl(() => undefined)]])(
    "%s rejects with the plain error text",
    async (_, call) => {
      await expect(call()).rejects.toBe("desktop shell is not available");
    },
  );
});
