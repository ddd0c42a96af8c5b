import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeShell, type FakeShell } from "./testing/fake-shell";
import { getCurrentWindow, type Window } from "./window";

let shell: FakeShell | undefined;
afterEach(() => shell?.uninstall());

describe("getCurrentWindow", () => {
  it.each<[string, (window: Window) => Promise<unknown>, string, Record<string, unknown>]>([
    ["show", (w) => w.show(), "show", {}],
    ["hide", (w) => w.hide(), "hide", {}],
    ["close", (w) => w.close(), "close", {}],
    ["toggleMaximize", (w) => w.toggleMaximize(), "internal_toggle_maximize", {}],
    ["setFocus", (w) => w.setFocus(), "set_focus", {}],
    ["isMaximized", (w) => w.isMaximized(), "is_maximized", {}],
    ["setAlwaysOnTop", (w) => w.setAlwaysOnTop(true), "set_always_on_top", { value: true }],
    ["setFullscreen", (w) => w.setFullscreen(false), "set_fullscreen", { value: false }],
    [
      "setSize",
      (w) => w.setSize({ width: 320, height: 64 }),
      "set_size",
      { width: 320, height: 64 },
    ],
    ["setPosition", (w) => w.setPosition({ x: -10, y: 40 }), "set_position", { x: -10, y: 40 }],
    ["innerSize", (w) => w.innerSize(), "inner_size", {}],
    ["startDragging", (w) => w.startDragging(), "start_dragging", {}],
  ])("%s sends plugin:window|%s with the window's own label", async (_, call, cmd, args) => {
    shell = installFakeShell({ label: "overlay" });
    await call(getCurrentWindow());
    expect(shell.calls).toEqual([
      { cmd: `plugin:window|${cmd}`, args: { label: "overlay", ...args } },
    ]);
  });

  it("resolves queries with the native answer", async () => {
    shell = installFakeShell({
      handle: (cmd) => (cmd === "plugin:window|outer_position" ? { x: 5, y: 7 } : true),
    });
    const window = getCurrentWindow();
    await expect(window.outerPosition()).resolves.toEqual({ x: 5, y: 7 });
    await expect(window.isVisible()).resolves.toBe(true);
  });

  it("rejects every call outside the desktop shell", async () => {
    const window = getCurrentWindow();
    expect(window.label).toBe("");
    await expect(window.show()).rejects.toBe("desktop shell is not available");
    await expect(window.onResized(() => undefined)).rejects.toBe("desktop shell is not available");
  });
});

describe("window event helpers", () => {
  it("onResized hands over the new size", async () => {
    shell = installFakeShell();
    const handler = vi.fn();
    await getCurrentWindow().onResized(handler);
    shell.deliver("shell://resize", { width: 800, height: 600 });
    expect(handler).toHaveBeenCalledWith({ width: 800, height: 600 });
  });

  it("onFocusChanged turns focus and blur into one boolean stream and unlistens both", async () => {
    shell = installFakeShell();
    const handler = vi.fn();
    const unlisten = await getCurrentWindow().onFocusChanged(handler);

    shell.deliver("shell://blur");
    shell.deliver("shell://focus");
    unlisten();
    shell.deliver("shell://blur");

    expect(handler.mock.calls).toEqual([[false], [true]]);
    expect(shell.calls.filter((call) => call.cmd === "plugin:event|unlisten")).toHaveLength(2);
  });

  it("onDragDropEvent reports over, leave and the dropped paths", async () => {
    shell = installFakeShell();
    const handler = vi.fn();
    await getCurrentWindow().onDragDropEvent(handler);

    shell.deliver("shell://drag-over");
    shell.deliver("shell://drag-leave");
    shell.deliver("shell://drag-drop", { paths: ["/home/a/talk.wav"] });

    expect(handler.mock.calls).toEqual([
      [{ type: "over" }],
      [{ type: "leave" }],
      [{ type: "drop", paths: ["/home/a/talk.wav"] }],
    ]);
  });

  it("leaves no listener behind when one of a combined subscription is refused", async () => {
    shell = installFakeShell({
      handle: (cmd, args) => {
        if (cmd === "plugin:event|listen" && (args as { event: string }).event === "shell://blur") {
          throw "event.listen not allowed";
        }
      },
    });
    await expect(getCurrentWindow().onFocusChanged(() => undefined)).rejects.toBe(
      "event.listen not allowed",
    );
    expect(shell.handlerCount("shell://focus")).toBe(0);
  });
});
