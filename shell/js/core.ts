import type { InvokeArgs, ShellBridge } from "./bridge";

export type { InvokeArgs } from "./bridge";

/** The rejection every shell call gives when the page runs in a plain browser. */
export const SHELL_UNAVAILABLE = "desktop shell is not available";

export function shellBridge(): ShellBridge | undefined {
  return typeof window === "undefined" ? undefined : window.__SHELL__;
}

export function isDesktopShell(): boolean {
  return shellBridge() !== undefined;
}

/**
 * Calls a native command. Failures arrive as the native side's error text (a string, not an
 * Error), so callers can show or match it as it is.
 */
export function invoke<T = unknown>(cmd: string, args?: InvokeArgs): Promise<T> {
  const bridge = shellBridge();
  if (!bridge) {
    return Promise.reject(SHELL_UNAVAILABLE);
  }
  return bridge.invoke(cmd, args) as Promise<T>;
}
