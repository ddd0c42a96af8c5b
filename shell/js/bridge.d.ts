// The object the native side injects, before any page script, into top-level frames of the
// app's own origin. Everything else in shell/js is built on these three members.

export interface ShellEvent<T = unknown> {
  event: string;
  id: number;
  payload: T;
}

export type InvokeArgs = Record<string, unknown> | Uint8Array | ArrayBuffer;

export interface ShellBridge {
  /** Label of the window this page runs in, as the native side knows it. */
  readonly label: string;
  /** Resolves with the command's JSON answer (null when it has none); rejects with the error text itself. */
  invoke(cmd: string, args?: InvokeArgs): Promise<unknown>;
  /** Adds a local handler for an event delivered to this window; the result removes it. */
  on(event: string, handler: (event: ShellEvent) => void): () => void;
}

declare global {
  interface Window {
    readonly __SHELL__?: ShellBridge;
  }
}
