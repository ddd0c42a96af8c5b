import { invoke, shellBridge } from "./core";
import { listen, type UnlistenFn } from "./event";

export interface Size {
  width: number;
  height: number;
}

export interface Position {
  x: number;
  y: number;
}

export type DragDropEvent =
  { type: "over" } | { type: "leave" } | { type: "drop"; paths: string[] };

/** A shell window. The native side delivers window events to the window they concern only. */
export class Window {
  constructor(readonly label: string) {}

  show(): Promise<void> {
    return this.command("show");
  }

  hide(): Promise<void> {
    return this.command("hide");
  }

  close(): Promise<void> {
    return this.command("close");
  }

  minimize(): Promise<void> {
    return this.command("minimize");
  }

  maximize(): Promise<void> {
    return this.command("maximize");
  }

  unmaximize(): Promise<void> {
    return this.command("unmaximize");
  }

  toggleMaximize(): Promise<void> {
    return this.command("internal_toggle_maximize");
  }

  setFocus(): Promise<void> {
    return this.command("set_focus");
  }

  isMaximized(): Promise<boolean> {
    return this.command("is_maximized");
  }

  isMinimized(): Promise<boolean> {
    return this.command("is_minimized");
  }

  isFullscreen(): Promise<boolean> {
    return this.command("is_fullscreen");
  }

  isFocused(): Promise<boolean> {
    return this.command("is_focused");
  }

  isVisible(): Promise<boolean> {
    return this.command("is_visible");
  }

  setFullscreen(value: boolean): Promise<void> {
    return this.command("set_fullscreen", { value });
  }

  setAlwaysOnTop(value: boolean): Promise<void> {
    return this.command("set_always_on_top", { value });
  }

  /** Size in logical pixels. */
  setSize(size: Size): Promise<void> {
    return this.command("set_size", { width: size.width, height: size.height });
  }

  /** Position of the outer frame in logical pixels. */
  setPosition(position: Position): Promise<void> {
    return this.command("set_position", { x: position.x, y: position.y });
  }

  innerSize(): Promise<Size> {
    return this.command("inner_size");
  }

  outerSize(): Promise<Size> {
    return this.command("outer_size");
  }

  outerPosition(): Promise<Position> {
    return this.command("outer_position");
  }

  scaleFactor(): Promise<number> {
    return this.command("scale_factor");
  }

  /** Starts a move of the window by the pointer; call it from a mouse-down on a custom title bar. */
  startDragging(): Promise<void> {
    return this.command("start_dragging");
  }

  title(): Promise<string> {
    return this.command("title");
  }

  onResized(handler: (size: Size) => void): Promise<UnlistenFn> {
    return listen<Size>("shell://resize", (event) => handler(event.payload));
  }

  onFocusChanged(handler: (focused: boolean) => void): Promise<UnlistenFn> {
    return listenAll([
      () => listen("shell://focus", () => handler(true)),
      () => listen("shell://blur", () => handler(false)),
    ]);
  }

  onDragDropEvent(handler: (event: DragDropEvent) => void): Promise<UnlistenFn> {
    return listenAll([
      () => listen("shell://drag-over", () => handler({ type: "over" })),
      () => listen("shell://drag-leave", () => handler({ type: "leave" })),
      () =>
        listen<{ paths: string[] }>("shell://drag-drop", (event) =>
          handler({ type: "drop", paths: event.payload.paths }),
        ),
    ]);
  }

  private command<T = void>(cmd: string, args: Record<string, unknown> = {}): Promise<T> {
    return invoke<T>(`plugin:window|${cmd}`, { label: this.label, ...args });
  }
}

/** Subscribes to several events as one: either all are listened to, or none stays behind. */
async function listenAll(subscriptions: Array<() => Promise<UnlistenFn>>): Promise<UnlistenFn> {
  const unlisteners: UnlistenFn[] = [];
  try {
    for (const subscribe of subscriptions) {
      unlisteners.push(await subscribe());
    }
  } catch (error) {
    unlisteners.forEach((unlisten) => unlisten());
    throw error;
  }
  return () => unlisteners.forEach((unlisten) => unlisten());
}

/**
 * The window this page runs in. Outside the desktop shell there is no such window: the label is
 * empty and every call rejects like any other shell call there.
 */
export function getCurrentWindow(): Window {
  return new Window(shellBridge()?.label ?? "");
}
