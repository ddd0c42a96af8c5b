import { afterEach, describe, expect, it, vi } from "vitest";
import { emit, emitTo, listen, once } from "./event";
import { installFakeShell, type FakeShell } from "./testing/fake-shell";

let shell: FakeShell | undefined;
afterEach(() => shell?.uninstall());

describe("listen", () => {
  it("asks the native side for permission before adding the local handler", async () => {
    shell = installFakeShell();
    await listen("mic-audio-data", () => undefined);
    expect(shell.log).toEqual(["invoke plugin:event|listen", "on mic-audio-data"]);
    expect(shell.calls[0]?.args).toEqual({ event: "mic-audio-data" });
  });

  it("adds no handler when the native side refuses", async () => {
    shell = installFakeShell({
      handle: (cmd) => {
        if (cmd === "plugin:event|listen") throw "event.listen not allowed";
      },
    });
    await expect(listen("cursor-move", () => undefined)).rejects.toBe("event.listen not allowed");
    expect(shell.handlerCount("cursor-move")).toBe(0);
  });

  it("hands each delivery of its event to the handler, and nothing else", async () => {
    shell = installFakeShell();
    const handler = vi.fn();
    await listen("recording-state-update", handler);

    shell.deliver("recording-state-update", { isRecording: true });
    shell.deliver("cursor-move", { x: 1, y: 2 });

    expect(handler).toHaveBeenCalledTimes(1);
    expect(handler.mock.calls[0]?.[0]).toMatchObject({
      event: "recording-state-update",
      payload: { isRecording: true },
    });
  });

  it("unlisten removes only its own handler and tells the native side once", async () => {
    shell = installFakeShell();
    const kept = vi.fn();
    const removed = vi.fn();
    await listen("menu-logout", kept);
    const unlisten = await listen("menu-logout", removed);

    unlisten();
    unlisten();
    shell.deliver("menu-logout");

    expect(removed).not.toHaveBeenCalled();
    expect(kept).toHaveBeenCalledTimes(1);
    const unlistens = shell.calls.filter((call) => call.cmd === "plugin:event|unlisten");
    expect(unlistens).toEqual([{ cmd: "plugin:event|unlisten", args: { event: "menu-logout" } }]);
  });

  it("unlisten still removes the handler when the native side fails to unlisten", async () => {
    shell = installFakeShell({
      handle: (cmd) => {
        if (cmd === "plugin:event|unlisten") throw "window is closing";
      },
    });
    const handler = vi.fn();
    const unlisten = await listen("check-for-updates", handler);

    unlisten();
    // Lets the rejected unlisten settle: an unhandled rejection would fail the run.
    await Promise.resolve();
    shell.deliver("check-for-updates");

    expect(handler).not.toHaveBeenCalled();
  });

  it("rejects with the plain error text outside the desktop shell", async () => {
    await expect(listen("deep-link-received", () => undefined)).rejects.toBe(
      "desktop shell is not available",
    );
  });
});

describe("once", () => {
  it("runs for the first delivery only and then unlistens", async () => {
    shell = installFakeShell();
    const handler = vi.fn();
    await once("notification-ui-ready", handler);

    shell.deliver("notification-ui-ready", 1);
    shell.deliver("notification-ui-ready", 2);

    expect(handler).toHaveBeenCalledTimes(1);
    expect(handler.mock.calls[0]?.[0]).toMatchObject({ payload: 1 });
    expect(shell.handlerCount("notification-ui-ready")).toBe(0);
    expect(shell.calls.map((call) => call.cmd)).toEqual([
      "plugin:event|listen",
      "plugin:event|unlisten",
    ]);
  });
});

describe("sending events", () => {
  it.each([
    {
      name: "emit",
      send: () => emit("overlay-stop-recording", { reason: "user" }),
      expected: {
        cmd: "plugin:event|emit",
        args: { event: "overlay-stop-recording", payload: { reason: "user" } },
      },
    },
    {
      name: "emitTo",
      send: () => emitTo("overlay", "recording-state-update", { isRecording: false }),
      expected: {
        cmd: "plugin:event|emit_to",
        args: {
          target: "overlay",
          event: "recording-state-update",
          payload: { isRecording: false },
        },
      },
    },
  ])("$name sends the target, event and payload", async ({ send, expected }) => {
    shell = installFakeShell();
    await send();
    expect(shell.calls).toEqual([expected]);
  });
});
