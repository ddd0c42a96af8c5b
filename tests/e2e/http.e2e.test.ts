import { createServer, type IncomingMessage, type Server, type ServerResponse } from "node:http";
import type { AddressInfo } from "node:net";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startApp, type RunningApp } from "./harness/running-app";

// The page's requests through the HTTP plugin of the real binary, to a backend stand-in on
// loopback that the deployment settings put into the fetch scope.
describe("the HTTP plugin", () => {
  let backend: Server;
  let seen: { method?: string; url?: string; headers: IncomingMessage["headers"]; body: string }[];
  let apiBase: string;
  let app: RunningApp;
  // A streamed response whose second part waits for a request to /api/v1/release.
  let held: ServerResponse | undefined;

  beforeAll(async () => {
    seen = [];
    backend = createServer((request, response) => {
      const chunks: Buffer[] = [];
      request.on("data", (chunk: Buffer) => chunks.push(chunk));
      request.on("end", () => {
        const body = Buffer.concat(chunks).toString("utf8");
        seen.push({ method: request.method, url: request.url, headers: request.headers, body });
        if (request.url === "/api/v1/stream") {
          response.writeHead(200, { "Content-Type": "text/plain" });
          response.write("first;");
          held = response;
        } else if (request.url === "/api/v1/release") {
          held?.end("second");
          response.end();
        } else if (request.url === "/api/v1/missing") {
          response.writeHead(404, { "Content-Type": "application/json" });
          response.end(JSON.stringify({ error: "no such thing" }));
        } else {
          response.writeHead(200, { "Content-Type": "application/json", "X-Backend": "stand-in" });
          response.end(JSON.stringify({ echoed: body }));
        }
      });
    });
    await new Promise<void>((listening) => backend.listen(0, "127.0.0.1", listening));
    apiBase = `http://127.0.0.1:${(backend.address() as AddressInfo).port}/api`;
    app = await startApp({ MURVEL_API_BASE_URL: apiBase });
  });

  afterAll(async () => {
    await app?.stop();
    await new Promise((closed) => backend?.close(closed));
  });

  // One whole exchange in the page: fetch, fetch_send, then fetch_read_body to the end.
  async function exchange(clientConfig: Record<string, unknown>) {
    return app.page.evaluate<{ head: Record<string, unknown>; body: string }>(
      `const invoke = window.__SHELL__.invoke;
       const rid = await invoke("plugin:http|fetch", { clientConfig: args[0] });
       const head = await invoke("plugin:http|fetch_send", { rid });
       let body = "";
       for (;;) {
         const chunk = await invoke("plugin:http|fetch_read_body", { rid });
         if (chunk.done) return { head, body };
         body += atob(chunk.data);
       }`,
      clientConfig,
    );
  }

  it("sends the page's request to the configured backend and answers its response", async () => {
    const { head, body } = await exchange({
      method: "POST",
      url: `${apiBase}/v1/echo?x=1`,
      headers: [
        ["Content-Type", "text/plain"],
        ["Authorization", "Bearer token"],
      ],
      data: btoa("hello backend"),
    });
    expect(head).toMatchObject({ status: 200, statusText: "OK", url: `${apiBase}/v1/echo?x=1` });
    expect(head.headers).toContainEqual(["X-Backend", "stand-in"]);
    expect(JSON.parse(body)).toEqual({ echoed: "hello backend" });
    expect(seen.at(-1)).toMatchObject({
      method: "POST",
      url: "/api/v1/echo?x=1",
      body: "hello backend",
      headers: expect.objectContaining({
        "content-type": "text/plain",
        authorization: "Bearer token",
      }),
    });
  });

  it("hands over a body part by part as it arrives", async () => {
    const parts = await app.page.evaluate<string[]>(
      `const invoke = window.__SHELL__.invoke;
       const get = (url) => ({ method: "GET", url, headers: [], data: null });
       const rid = await invoke("plugin:http|fetch", { clientConfig: get(args[0] + "/v1/stream") });
       await invoke("plugin:http|fetch_send", { rid });
       const parts = [atob((await invoke("plugin:http|fetch_read_body", { rid })).data)];
       const release = await invoke("plugin:http|fetch", { clientConfig: get(args[0] + "/v1/release") });
       await invoke("plugin:http|fetch_send", { rid: release });
       await invoke("plugin:http|fetch_cancel", { rid: release });
       for (;;) {
         const chunk = await invoke("plugin:http|fetch_read_body", { rid });
         if (chunk.done) return parts;
         parts.push(atob(chunk.data));
       }`,
      apiBase,
    );
    expect(parts).toEqual(["first;", "second"]);
  });

  it("passes an error status through as a response", async () => {
    const missing = await exchange({
      method: "GET",
      url: `${apiBase}/v1/missing`,
      headers: [],
      data: null,
    });
    expect(missing.head.status).toBe(404);
    expect(JSON.parse(missing.body)).toEqual({ error: "no such thing" });
  });

  it("refuses a URL outside the fetch scope with the plugin's text", async () => {
    const before = seen.length;
    const answer = await app.page.invoke("plugin:http|fetch", {
      clientConfig: { method: "GET", url: "https://example.com", headers: [], data: null },
    });
    expect(answer).toEqual({
      ok: false,
      error: "url not allowed on the configured scope: https://example.com",
    });
    expect(seen.length).toBe(before);
  });
});
