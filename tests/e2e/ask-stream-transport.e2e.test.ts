import { createServer, type IncomingMessage, type Server, type ServerResponse } from "node:http";
import type { AddressInfo } from "node:net";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { waitFor } from "./harness/app";
import { startApp, type RunningApp } from "./harness/running-app";

// Which transport can carry the answer stream in the real WebKitGTK. The web view's own fetch
// streams, preflights and aborts as it should, but ends a dropped body as if it were whole, so
// a cut answer would pass for a finished one; the shell's HTTP plugin reports the drop.
describe("the answer stream's transport", () => {
  let backend: Server;
  let apiBase: string;
  let app: RunningApp;
  const seen: { method?: string; url?: string; headers: IncomingMessage["headers"] }[] = [];
  const held = new Map<string, ServerResponse>();
  const closed: string[] = [];

  beforeAll(async () => {
    backend = createServer((request, response) => {
      seen.push({ method: request.method, url: request.url, headers: request.headers });
      response.setHeader("Access-Control-Allow-Origin", "*");
      if (request.method === "OPTIONS") {
        response.setHeader("Access-Control-Allow-Methods", "POST");
        response.setHeader(
          "Access-Control-Allow-Headers",
          request.headers["access-control-request-headers"] ?? "",
        );
        response.writeHead(204).end();
        return;
      }
      const name = request.url ?? "";
      if (name.startsWith("/api/stream/")) {
        response.writeHead(200, { "Content-Type": "text/event-stream" });
        response.write('data: {"type":"chunk","content":"first"}\n\n');
        held.set(name, response);
        response.on("close", () => closed.push(name));
      } else if (name === "/api/drop") {
        response.writeHead(200, { "Content-Type": "text/event-stream" });
        response.write("data: partial", () => setTimeout(() => request.socket.destroy(), 100));
      } else if (name.startsWith("/api/release/")) {
        held.get(name.replace("release", "stream"))?.end('data: {"type":"completed"}\n\n');
        response.writeHead(204).end();
      }
    });
    await new Promise<void>((listening) => backend.listen(0, "127.0.0.1", listening));
    apiBase = `http://127.0.0.1:${(backend.address() as AddressInfo).port}/api`;
    app = await startApp({ MURVEL_API_BASE_URL: apiBase });
  });

  afterAll(async () => {
    await app?.stop();
    await new Promise((done) => backend?.close(done));
  });

  it("web view fetch: hands over the first event before the body has ended, after an Authorization preflight", async () => {
    const parts = await app.page.evaluate<string[]>(
      `const response = await fetch(args[0] + "/stream/a", {
         method: "POST",
         headers: { Authorization: "Bearer t", "Content-Type": "application/json", Accept: "text/event-stream" },
         body: "{}",
       });
       const reader = response.body.getReader();
       const decoder = new TextDecoder();
       const parts = [decoder.decode((await reader.read()).value)];
       await fetch(args[0] + "/release/a", { method: "POST" });
       for (;;) {
         const step = await reader.read();
         if (step.done) return parts;
         parts.push(decoder.decode(step.value));
       }`,
      apiBase,
    );
    expect(parts).toEqual([
      'data: {"type":"chunk","content":"first"}\n\n',
      'data: {"type":"completed"}\n\n',
    ]);
    const preflight = seen.find((r) => r.method === "OPTIONS" && r.url === "/api/stream/a");
    expect(preflight?.headers["access-control-request-headers"]).toMatch(/authorization/i);
    const post = seen.find((r) => r.method === "POST" && r.url === "/api/stream/a");
    expect(post?.headers.authorization).toBe("Bearer t");
  });

  it("web view fetch: ends a body cut by a dropped connection as if it were whole", async () => {
    const outcome = await app.page.evaluate<string>(
      `const response = await fetch(args[0] + "/drop", { method: "POST", body: "{}" });
       const reader = response.body.getReader();
       try {
         for (;;) { const step = await reader.read(); if (step.done) return "ended"; }
       } catch (error) { return "failed: " + error.name; }`,
      apiBase,
    );
    expect(outcome).toBe("ended");
  });

  it("shell plugin: fails the read when the connection drops mid-body", async () => {
    const outcome = await app.page.evaluate<string>(
      `const invoke = window.__SHELL__.invoke;
       const rid = await invoke("plugin:http|fetch", { clientConfig: { method: "POST", url: args[0] + "/drop", headers: [], data: null } });
       await invoke("plugin:http|fetch_send", { rid });
       try {
         for (;;) { const chunk = await invoke("plugin:http|fetch_read_body", { rid }); if (chunk.done) return "ended"; }
       } catch (error) { return "failed: " + String(error); }`,
      apiBase,
    );
    expect(outcome).toMatch(/^failed: /);
  });

  it("shell plugin: closes the connection when the request is cancelled mid-body", async () => {
    await app.page.evaluate(
      `const invoke = window.__SHELL__.invoke;
       const rid = await invoke("plugin:http|fetch", { clientConfig: { method: "POST", url: args[0] + "/stream/c", headers: [], data: null } });
       await invoke("plugin:http|fetch_send", { rid });
       await invoke("plugin:http|fetch_read_body", { rid });
       await invoke("plugin:http|fetch_cancel", { rid });`,
      apiBase,
    );
    await waitFor(() => closed.includes("/api/stream/c"), "the stand-in to see the connection close");
  });

  it("web view fetch: closes the connection when the reader aborts mid-body", async () => {
    const name = await app.page.evaluate<string>(
      `const controller = new AbortController();
       const response = await fetch(args[0] + "/stream/b", { method: "POST", body: "{}", signal: controller.signal });
       const reader = response.body.getReader();
       await reader.read();
       controller.abort();
       try { await reader.read(); return "read on"; } catch (error) { return error.name; }`,
      apiBase,
    );
    expect(name).toBe("AbortError");
    await waitFor(() => closed.includes("/api/stream/b"), "the stand-in to see the connection close");
  });
});
