import { beforeEach, describe, expect, it, vi } from "vitest";
import {
  NetworkRequester,
  NetworkRequesterError,
  TOKEN_CACHE_MS,
  type RequestOptions,
  type TokenSource,
} from "./network-requester";

const BASE = "https://api.murvel.test";

interface Sent {
  url: string;
  method: string;
  headers: Record<string, string>;
  body: unknown;
}

function setUp(
  answers: Array<Response | Error> = [],
  identity: Partial<TokenSource> & { tokens?: string[] } = {},
) {
  const sent: Sent[] = [];
  const track = vi.fn();
  let clock = 1_000_000;
  const tokens = identity.tokens ?? ["token-1", "token-2", "token-3"];
  const getIdToken = vi.fn(async (_force: boolean) => {
    const next = tokens.shift();
    if (!next) throw new Error("no more tokens");
    return next;
  });
  const queue = [...answers];
  const requester = new NetworkRequester({
    baseUrl: `${BASE}/`,
    transport: async (url, init) => {
      sent.push({
        url,
        method: init.method ?? "GET",
        headers: { ...(init.headers as Record<string, string>) },
        body: init.body,
      });
      const next = queue.shift() ?? new Response("{}", { status: 200 });
      if (next instanceof Error) throw next;
      return next;
    },
    identity: {
      hasUser: identity.hasUser ?? (() => true),
      getIdToken: identity.getIdToken ?? getIdToken,
    },
    track,
    now: () => clock,
  });
  return {
    requester,
    sent,
    track,
    getIdToken,
    advance: (ms: number) => (clock += ms),
  };
}

const json = (value: unknown, status = 200) =>
  new Response(JSON.stringify(value), { status, headers: { "Content-Type": "application/json" } });

beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => undefined);
  vi.spyOn(console, "warn").mockImplementation(() => undefined);
});

describe("URL building", () => {
  it.each<[string, Record<string, unknown> | undefined, string]>([
    ["recordings", undefined, `${BASE}/recordings`],
    ["/recordings", undefined, `${BASE}/recordings`],
    ["//recordings", undefined, `${BASE}//recordings`],
    [
      "/api/v1/x",
      { page: 0, all: false, q: "a b&c", skip: null, gone: undefined },
      `${BASE}/api/v1/x?page=0&all=false&q=a+b%26c`,
    ],
    ["/api/v1/x?fixed=1", { page: 2 }, `${BASE}/api/v1/x?fixed=1&page=2`],
    ["HTTPS://other.example/path", { a: 1 }, "HTTPS://other.example/path?a=1"],
    ["http://127.0.0.1:9/p", undefined, "http://127.0.0.1:9/p"],
  ])("%s with %j", (path, query, url) => {
    expect(setUp().requester.buildUrl(path, query)).toBe(url);
  });
});

describe("bodies and headers", () => {
  const form = new FormData();
  form.append("a", "1");
  const bytes = new Uint8Array([1, 2]);
  it.each<[string, RequestOptions, Partial<Sent>]>([
    [
      "an object as JSON",
      { method: "POST", body: { a: 1 } },
      {
        body: '{"a":1}',
        headers: {
          Accept: "application/json",
          "Content-Type": "application/json",
          Authorization: "Bearer token-1",
        },
      },
    ],
    ["a list as JSON", { method: "PUT", body: [1, 2] }, { body: "[1,2]" }],
    [
      "the caller's Content-Type kept",
      {
        method: "POST",
        body: { a: 1 },
        headers: { "content-type": "application/merge-patch+json" },
      },
      {
        headers: {
          "content-type": "application/merge-patch+json",
          Accept: "application/json",
          Authorization: "Bearer token-1",
        },
      },
    ],
    [
      "the caller's Accept kept",
      { method: "GET", headers: { Accept: "text/plain" } },
      { headers: { Accept: "text/plain", Authorization: "Bearer token-1" } },
    ],
    [
      "form data as it is, no Content-Type",
      { method: "POST", body: form },
      { body: form, headers: { Accept: "application/json", Authorization: "Bearer token-1" } },
    ],
    ["bytes as they are", { method: "POST", body: bytes }, { body: bytes }],
    [
      "text as it is",
      { method: "POST", body: "plain" },
      { body: "plain", headers: { Accept: "application/json", Authorization: "Bearer token-1" } },
    ],
    ["no body on GET", { method: "GET", body: { a: 1 } }, { body: undefined }],
    [
      "auth false: no token",
      { method: "POST", body: {}, auth: false },
      { headers: { Accept: "application/json", "Content-Type": "application/json" } },
    ],
  ])("%s", async (_, options, expected) => {
    const { requester, sent } = setUp();
    await requester.request("/api/v1/x", options);
    expect(sent[0]).toMatchObject(expected);
    if (expected.headers) expect(sent[0]?.headers).toEqual(expected.headers);
  });

  it("without a signed-in user the request goes out without a token", async () => {
    const { requester, sent, getIdToken } = setUp([], { hasUser: () => false });
    await requester.get("/api/v1/x");
    expect(sent[0]?.headers.Authorization).toBeUndefined();
    expect(getIdToken).not.toHaveBeenCalled();
  });

  it("never sends the token to another origin, nor refreshes for its 401", async () => {
    const { requester, sent, getIdToken } = setUp([new Response("", { status: 401 })]);
    await expect(requester.get("https://evil.example/api/v1/x")).rejects.toMatchObject({
      status: 401,
    });
    await requester.get("http://api.murvel.test/api/v1/x");
    expect(sent.map((s) => s.headers.Authorization)).toEqual([undefined, undefined]);
    expect(getIdToken).not.toHaveBeenCalled();
  });

  it("sends the token to an absolute URL on the API origin", async () => {
    const { requester, sent } = setUp();
    await requester.get(`${BASE}/api/v2/y`);
    expect(sent[0]?.headers.Authorization).toBe("Bearer token-1");
  });
});

describe("answers", () => {
  it.each<[string, Response, unknown]>([
    ["JSON", json({ data: { id: 1 } }), { data: { id: 1 } }],
    ["a JSON text", json("ok"), "ok"],
    ["text that is not JSON", new Response("hello", { status: 200 }), "hello"],
    ["an empty body", new Response("", { status: 200 }), null],
    ["204", new Response(null, { status: 204 }), null],
  ])("%s", async (_, response, data) => {
    const { requester } = setUp([response]);
    const result = await requester.get("/x");
    expect(result).toMatchObject({ ok: true, status: response.status, data });
    expect(result.headers).toBeInstanceOf(Headers);
  });

  it("a failure status fails with the method, path, status and decoded body, and is tracked", async () => {
    const { requester, track } = setUp([json({ error: "nope" }, 404)]);
    const error = await requester
      .delete("recordings/9", { query: { hard: true } })
      .catch((e: unknown) => e);
    expect(error).toBeInstanceOf(NetworkRequesterError);
    expect(error).toMatchObject({
      name: "NetworkRequesterError",
      message: "DELETE recordings/9 failed with status 404",
      status: 404,
      data: { error: "nope" },
    });
    expect(String(error)).toBe("NetworkRequesterError: DELETE recordings/9 failed with status 404");
    expect(track).toHaveBeenCalledWith("api_error", {
      endpoint: "recordings/9",
      status_code: 404,
      error_message: "DELETE recordings/9 failed with status 404",
      error_type: "api_error",
      duration_ms: 0,
    });
  });

  it("a transport failure fails with status 0 and its cause, and is tracked", async () => {
    const cause = new TypeError("Load failed");
    const { requester, track } = setUp([cause]);
    const error = await requester.post("/api/v1/x?secret=1", { body: {} }).catch((e: unknown) => e);
    expect(error).toMatchObject({
      message: "Network request failed: Load failed",
      status: 0,
      data: null,
      cause,
    });
    expect(track).toHaveBeenCalledWith("error_occurred", {
      error_type: "network_error",
      error_message: "Load failed",
      endpoint: "/api/v1/x?secret=1",
      context: "network_requester",
    });
    expect(console.error).toHaveBeenCalledWith(`Network request failed: POST ${BASE}/api/v1/x`);
  });

  it("a plugin refusal given as text is a transport failure too", async () => {
    const refusing = new NetworkRequester({
      baseUrl: BASE,
      transport: () => Promise.reject("url not allowed on the configured scope: x"),
      identity: { hasUser: () => false, getIdToken: async () => "t" },
      track: () => undefined,
    });
    await expect(refusing.get("/x")).rejects.toMatchObject({
      message: "Network request failed: url not allowed on the configured scope: x",
      status: 0,
    });
  });
});

describe("401: one forced refresh and one repeat, only of a request that carried the token", () => {
  it.each<
    [
      string,
      Array<Response>,
      { tokens?: string[]; auth?: boolean; signedIn?: boolean },
      number | "ok",
      string[],
    ]
  >([
    [
      "the repeat succeeds with the fresh token",
      [new Response("", { status: 401 }), json({ a: 1 })],
      {},
      "ok",
      ["Bearer token-1", "Bearer token-2"],
    ],
    [
      "a second 401 fails",
      [new Response("", { status: 401 }), json({ error: "again" }, 401)],
      {},
      401,
      ["Bearer token-1", "Bearer token-2"],
    ],
    [
      "no fresh token: no repeat",
      [new Response("", { status: 401 })],
      { tokens: ["token-1"] },
      401,
      ["Bearer token-1"],
    ],
    [
      "sent without the token (auth false): no refresh, no repeat",
      [new Response("", { status: 401 }), json({})],
      { auth: false },
      401,
      ["none"],
    ],
    [
      "signed out, so sent without a token: no repeat",
      [new Response("", { status: 401 }), json({})],
      { signedIn: false },
      401,
      ["none"],
    ],
  ])("%s", async (_, answers, { tokens, auth, signedIn = true }, outcome, authorizations) => {
    const { requester, sent, getIdToken } = setUp(answers, { tokens, hasUser: () => signedIn });
    const result = requester.get("/api/v1/me", { auth });
    if (outcome === "ok") await expect(result).resolves.toMatchObject({ ok: true });
    else
      await expect(result).rejects.toMatchObject({
        status: outcome,
        message: "GET /api/v1/me failed with status 401",
      });
    expect(sent.map((s) => s.headers.Authorization ?? "none")).toEqual(authorizations);
    const carriedToken = authorizations[0] !== "none";
    expect(getIdToken.mock.calls.filter(([force]) => force)).toHaveLength(carriedToken ? 1 : 0);
  });
});

describe("token cache", () => {
  it.each<[number, number]>([
    [44 * 60 * 1000, 1],
    [TOKEN_CACHE_MS - 1, 1],
    [TOKEN_CACHE_MS, 2],
  ])("a token fetched %i ms ago: %i fetches", async (later, fetches) => {
    const { requester, getIdToken, advance, sent } = setUp();
    await requester.get("/a");
    advance(later);
    await requester.get("/b");
    expect(getIdToken).toHaveBeenCalledTimes(fetches);
    expect(getIdToken.mock.calls.every(([force]) => force === false)).toBe(true);
    expect(sent[1]?.headers.Authorization).toBe(`Bearer token-${fetches}`);
  });

  it("is emptied when nobody is signed in and by clearTokenCache", async () => {
    let signedIn = true;
    const { requester, getIdToken } = setUp([], { hasUser: () => signedIn });
    await requester.get("/a");
    requester.clearTokenCache();
    await requester.get("/b");
    signedIn = false;
    await expect(requester.getAuthToken()).resolves.toBeNull();
    signedIn = true;
    await expect(requester.getAuthToken()).resolves.toBe("token-3");
    expect(getIdToken).toHaveBeenCalledTimes(3);
  });

  it("a failing identity service gives null, never a failure", async () => {
    const { requester, sent } = setUp([], {
      getIdToken: () => Promise.reject(new Error("offline")),
    });
    await expect(requester.getAuthToken()).resolves.toBeNull();
    await expect(requester.forceRefreshToken()).resolves.toBeNull();
    await requester.get("/a");
    expect(sent[0]?.headers.Authorization).toBeUndefined();
  });
});
