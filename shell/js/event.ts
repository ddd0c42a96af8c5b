import type { ShellEvent } from "./bridge";
import { invoke, shellBridge, SHELL_UNAVAILABLE } from "./core";

export type EventCallback<T> = (event: ShellEvent<T>) => void;
export type UnlistenFn = () => void;

/**
 * Subscribes to an event. The native side decides whether this window may listen, so the local
 * handler is only added once it has agreed; the returned function removes it and tells the
 * native side, at most once.
 */
export async function listen<T>(event: string, handler: EventCallback<T>): Promise<UnlistenFn> {
  const bridge = shellBridge();
  if (!bridge) {
    throw SHELL_UNAVAILABLE;
  }
  await bridge.invoke("plugin:event|listen", { event });
  // Deliveries arrive as separate tasks, so none can slip in between the answer above and this.
  const removeHandler = bridge.on(event, handler as (event: ShellEvent) => void);
  let listening = true;
  return () => {
    if (!listening) {
      return;
    }
    listening = false;
    removeHandler();
    // The handler is already gone locally; a failure here only leaves a stale native-side entry.
    bridge.invoke("plugin:event|unlisten", { event }).catch(() => undefined);
  };
}

/** Like `listen`, but the handler runs for the first delivery only. */
export async function once<T>(event: string, handler: EventCallback<T>): Promise<UnlistenFn> {
  let delivered = false;
  const unlisten = await listen<T>(event, (received) => {
    if (delivered) {
      return;
    }
    delivered = true;
    unlisten();
    handler(received);
  });
  return unlisten;
}

/** Sends an event to every window that listens to it. */
export function emit(event: string, payload?: unknown): Promise<void> {
  return invoke("plugin:event|emit", { event, payload });
}

/** Sends an event to the window with the label `target` only. */
export function emitTo(target: string, event: string, payload?: unknown): Promise<void> {
  return invoke("plugin:event|emit_to", { target, event, payload });
}
