import { fetch as shellFetch, isDesktopShell } from "@shell";

// In the desktop shell the answer stream goes through the shell's HTTP plugin, which hands the
// body over as it arrives and fails the read when the connection drops. WebKitGTK's own fetch
// streams too, but ends a dropped body as if it were whole: a cut answer would pass for a
// finished one. In a browser the page's own fetch reports the drop.
export const streamTransport = (url: string, init: RequestInit): Promise<Response> =>
  isDesktopShell() ? shellFetch(url, init) : window.fetch(url, init);
