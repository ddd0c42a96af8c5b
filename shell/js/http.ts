import { base64ToBytes, bytesToBase64 } from "./base64";
import { invoke, isDesktopShell } from "./core";

/** A request as the shell's HTTP plugin reads it; bodies travel as base64. */
interface ClientConfig {
  method: string;
  url: string;
  headers: [string, string][];
  data: string | null;
  maxRedirections?: number;
}

interface ResponseHead {
  status: number;
  statusText: string;
  url: string;
  headers: [string, string][];
  rid: number;
}

interface BodyChunk {
  data: string;
  done: boolean;
}

// Statuses whose responses never have a body, and which the Response constructor refuses one for.
const NULL_BODY_STATUSES = new Set([101, 103, 204, 205, 304]);
const REDIRECT_STATUSES = new Set([301, 302, 303, 307, 308]);

// The native side answers failures with text; fetch fails with a TypeError, as for any
// network error, and with the signal's reason once the caller aborted.
function failure(error: unknown, signal: AbortSignal | null): unknown {
  if (signal?.aborted) return signal.reason;
  return new TypeError(String(error));
}

async function clientConfig(request: Request): Promise<ClientConfig> {
  const body = request.body ? new Uint8Array(await request.arrayBuffer()) : null;
  return {
    method: request.method,
    url: request.url,
    headers: [...request.headers],
    data: body ? bytesToBase64(body) : null,
    ...(request.redirect === "follow" ? {} : { maxRedirections: 0 }),
  };
}

/**
 * The Fetch API through the shell's HTTP plugin, which sends from the native side (no CORS,
 * within the app's fetch scope) and streams the response body. Outside the shell it is the
 * page's own fetch.
 */
export async function fetch(
  input: URL | Request | string,
  init: RequestInit = {},
): Promise<Response> {
  if (!isDesktopShell()) return globalThis.fetch(input, init);

  // The signal stays on this side: aborting becomes a fetch_cancel of the native request.
  const signal = init.signal ?? (input instanceof Request ? input.signal : null);
  signal?.throwIfAborted();
  const target =
    input instanceof Request ? input : new URL(String(input), globalThis.location?.href);
  const request = new Request(target, { ...init, signal: null });

  const rid = await invoke<number>("plugin:http|fetch", {
    clientConfig: await clientConfig(request),
  }).catch((error: unknown) => Promise.reject(failure(error, null)));

  let settled = false;
  const cancel = () => {
    if (settled) return;
    settled = true;
    signal?.removeEventListener("abort", cancel);
    void invoke("plugin:http|fetch_cancel", { rid });
  };
  const finish = () => {
    settled = true;
    signal?.removeEventListener("abort", cancel);
  };
  signal?.addEventListener("abort", cancel);
  if (signal?.aborted) cancel();

  let head: ResponseHead;
  try {
    head = await invoke<ResponseHead>("plugin:http|fetch_send", { rid });
  } catch (error) {
    finish();
    throw failure(error, signal);
  }

  if (request.redirect === "error" && REDIRECT_STATUSES.has(head.status)) {
    cancel();
    throw new TypeError(`redirected to ${head.url} although redirects were refused`);
  }

  const hasBody = !NULL_BODY_STATUSES.has(head.status) && request.method !== "HEAD";
  // The native request ends with its body; without one, it is ended here.
  if (!hasBody) cancel();
  const body = hasBody
    ? new ReadableStream<Uint8Array>({
        async pull(controller) {
          let chunk: BodyChunk;
          try {
            chunk = await invoke<BodyChunk>("plugin:http|fetch_read_body", { rid });
          } catch (error) {
            finish();
            controller.error(failure(error, signal));
            return;
          }
          if (chunk.done) {
            finish();
            controller.close();
          } else {
            controller.enqueue(base64ToBytes(chunk.data));
          }
        },
        cancel,
      })
    : null;

  try {
    const response = new Response(body, {
      status: head.status,
      statusText: head.statusText,
      headers: head.headers,
    });
    Object.defineProperty(response, "url", { value: head.url });
    return response;
  } catch (error) {
    cancel();
    throw error;
  }
}
