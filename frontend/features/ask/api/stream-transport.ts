// The answer stream is read with the web view's own fetch, in the desktop shell as in a
// browser: WebKitGTK hands the body over as it arrives from the app's scheme, sends the
// Authorization preflight, and closes the connection when the reader aborts. The shell's HTTP
// plugin (`fetch` of @shell) streams its bodies too and fits this same signature, should a
// platform's web view not.
export const streamTransport = (url: string, init: RequestInit): Promise<Response> =>
  window.fetch(url, init);
