import { invoke, isDesktopShell } from "./core";
import { listen, type UnlistenFn } from "./event";

/** The deep links the app was started with, or null when there were none (always in a browser). */
export function getCurrent(): Promise<string[] | null> {
  if (!isDesktopShell()) {
    return Promise.resolve(null);
  }
  return invoke<string[] | null>("plugin:deep-link|get_current");
}

/** Deep links handed to the running app later, for example by a second start. */
export function onOpenUrl(handler: (urls: string[]) => void): Promise<UnlistenFn> {
  return listen<string[]>("deep-link://new-url", (event) => handler(event.payload));
}
