// The backend as hook tests see it: the real requester over an in-memory transport whose
// routes a test answers, drops, or counts.
import { NetworkRequester } from "../shared/api/network-requester";

export interface FakeRequest {
  method: string;
  path: string;
  query: URLSearchParams;
  body: unknown;
}

/** An answer, or "drop" for a request that never gets one (the network is down). */
export type FakeAnswer = { status?: number; body?: unknown } | "drop";
type Handler = (request: FakeRequest) => FakeAnswer | Promise<FakeAnswer>;

const BASE_URL = "http://backend.test";

function createFakeBackend() {
  const requests: FakeRequest[] = [];
  const routes = new Map<string, Handler>();
  const transport = async (url: string, init: RequestInit) => {
    const address = new URL(url);
    const method = init.method ?? "GET";
    const request: FakeRequest = {
      method,
      path: address.pathname,
      query: address.searchParams,
      body: typeof init.body === "string" ? (JSON.parse(init.body) as unknown) : undefined,
    };
    requests.push(request);
    const handler = routes.get(`${method} ${address.pathname}`);
    const answer: FakeAnswer = handler
      ? await handler(request)
      : { status: 404, body: { error: "No such route" } };
    if (answer === "drop") throw new TypeError("Failed to fetch");
    const text = answer.body === undefined ? "" : JSON.stringify(answer.body);
    return new Response(text, { status: answer.status ?? 200 });
  };
  return {
    requests,
    requester: new NetworkRequester({
      baseUrl: BASE_URL,
      transport,
      identity: { hasUser: () => true, getIdToken: async () => "token" },
      track: () => undefined,
    }),
    /** Answers "METHOD /path" (the path as sent, encoded) with the handler from now on. */
    on(route: string, handler: Handler | FakeAnswer) {
      routes.set(route, typeof handler === "function" ? handler : () => handler);
    },
    count(route: string) {
      return requests.filter((r) => `${r.method} ${r.path}` === route).length;
    },
    reset() {
      requests.length = 0;
      routes.clear();
    },
  };
}

export type FakeBackend = ReturnType<typeof createFakeBackend>;

export const fakeBackend = createFakeBackend();
