import { createServer, type IncomingMessage, type Server, type ServerResponse } from "node:http";
import type { AddressInfo } from "node:net";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { waitFor } from "./harness/app";
import { startApp, type RunningApp } from "./harness/running-app";

// The answer stream is read with the web view's own fetch from the app's scheme: this holds
// the three things that choice rests on in the real WebKitGTK.
describe("the web view's fetch as the answer stream's transport", () => {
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

  it("hands over the first event before the body has ended, after an Authorization preflight", async () => {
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

  it("closes the connection when the reader aborts mid-body", async () => {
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
