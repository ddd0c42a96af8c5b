import { invoke, isDesktopShell } from "./core";
import { listen, type UnlistenFn } from "./event";

/** The deep links the app was started with, or null when there were none (always in a browser). */
export function getCurrent(): Promise<string[] | null> {
  if (!isDesktopShell()) {
    return Promise.resolve(null);
  }
  return invoke<string[] | null>("plugin:deep-link|get_current");
}

/**
 * Deep links opened with the app: first the ones it was started with (so a link that
 * launched the app is not missed by a listener that mounts later), then any that
 * arrive while it runs.
 */
export async function onOpenUrl(handler: (urls: string[]) => void): Promise<UnlistenFn> {
  const unlisten = await listen<string[]>("deep-link://new-url", (event) => handler(event.payload));
  const current = await getCurrent();
  if (current && current.length > 0) handler(current);
  return unlisten;
}
