import { fetch as shellFetch, isDesktopShell } from "@shell";
import type { Transport } from "./network-requester";

/**
 * Chosen once at load: in the desktop shell requests go through its HTTP plugin, which checks
 * them against the app's URL scope; in a browser through the page's own fetch.
 */
export const transport: Transport = isDesktopShell()
  ? (url, init) => shellFetch(url, init)
  : (url, init) => window.fetch(url, init);
