import { afterEach, describe, expect, it, vi } from "vitest";
import { fetch } from "./http";
import { installFakeShell, type FakeShell } from "./testing/fake-shell";
import type { InvokeArgs } from "./bridge";

let shell: FakeShell | undefined;
afterEach(() => shell?.uninstall());

const base64 = (text: string) => btoa(text);
const REFUSAL = "url not allowed on the configured scope: https://evil.example.com/";

interface NativeScript {
  status?: number;
  headers?: [string, string][];
  chunks?: string[];
  refuse?: string;
  // Answers that wait for fetch_cancel, as the native side's do while the server is silent.
  holdHead?: boolean;
  holdBody?: boolean;
}

/** The HTTP plugin's native side as the page sees it, answering one request. */
function installNative(script: NativeScript = {}): FakeShell {
  const chunks = [...(script.chunks ?? [])];
  let cancelled: (reason: string) => void = () => undefined;
  const held = () => new Promise((_, reject) => (cancelled = reject));
  return installFakeShell({
    handle(cmd: string, args: InvokeArgs | undefined) {
      switch (cmd) {
        case "plugin:http|fetch":
          if (script.refuse) throw script.refuse;
          return 7;
        case "plugin:http|fetch_send":
          if (script.holdHead) return held();
          return {
            status: script.status ?? 200,
            statusText: "OK",
            url: "https://api.example.com/final",
            headers: script.headers ?? [],
            rid: (args as { rid: number }).rid,
          };
        case "plugin:http|fetch_read_body": {
          const next = chunks.shift();
          if (next !== undefined) return { data: base64(next), done: false };
          if (script.holdBody) return held();
          return { data: "", done: true };
        }
        case "plugin:http|fetch_cancel":
          cancelled("request cancelled");
          return null;
      }
      throw `unexpected ${cmd}`;
    },
  });
}

const commands = (fake: FakeShell) =>
  fake.calls.map((call) => call.cmd.replace("plugin:http|", ""));

describe("fetch in the desktop shell", () => {
  it("sends through the plugin and streams the body it reads chunk by chunk", async () => {
    shell = installNative({
      status: 201,
      headers: [
        ["Content-Type", "application/json"],
        ["X-Latin", "caf\u00e9"],
      ],
      chunks: ['{"id":', "42}"],
    });
    const response = await fetch("https://api.example.com/v1/items", {
      method: "POST",
      headers: { "Content-Type": "application/json", Authorization: "Bearer t" },
      body: '{"name":"a"}',
    });

    expect(shell.calls[0]).toEqual({
      cmd: "plugin:http|fetch",
      args: {
        clientConfig: {
          method: "POST",
          url: "https://api.example.com/v1/items",
          headers: [
            ["authorization", "Bearer t"],
            ["content-type", "application/json"],
          ],
          data: base64('{"name":"a"}'),
        },
      },
    });
    expect(shell.calls[1]).toEqual({ cmd: "plugin:http|fetch_send", args: { rid: 7 } });
    expect(response.status).toBe(201);
    expect(response.url).toBe("https://api.example.com/final");
    expect(response.headers.get("x-latin")).toBe("caf\u00e9");
    expect(await response.json()).toEqual({ id: 42 });
    expect(commands(shell)).toEqual([
      "fetch",
      "fetch_send",
      "fetch_read_body",
      "fetch_read_body",
      "fetch_read_body",
    ]);
  });

  it.each<[string, () => Promise<Response>, Partial<Record<string, unknown>>]>([
    [
      "a GET without a body",
      () => fetch(new URL("https://api.example.com/a?b=c")),
      { method: "GET", data: null },
    ],
    [
      "a Request with bytes",
      () =>
        fetch(
          new Request("https://api.example.com/a", {
            method: "PUT",
            body: new Uint8Array([0, 255, 10]),
          }),
        ),
      { method: "PUT", data: btoa("\u0000\u00ff\n") },
    ],
    [
      "form parameters",
      () =>
        fetch("https://api.example.com/a", {
          method: "POST",
          body: new URLSearchParams({ q: "a b" }),
        }),
      {
        headers: [["content-type", "application/x-www-form-urlencoded;charset=UTF-8"]],
        data: base64("q=a+b"),
      },
    ],
    [
      "redirects left to the caller",
      () => fetch("https://api.example.com/a", { redirect: "manual" }),
      { maxRedirections: 0 },
    ],
  ])("sends %s as the native side reads it", async (_, send, expected) => {
    shell = installNative();
    await send();
    expect(shell.calls[0]?.args).toEqual({ clientConfig: expect.objectContaining(expected) });
  });

  it("fails with the native refusal as a TypeError, and sends nothing more", async () => {
    shell = installNative({ refuse: REFUSAL });
    const failure = fetch("https://evil.example.com/").catch((error: unknown) => error);
    expect(await failure).toEqual(new TypeError(REFUSAL));
    expect(commands(shell)).toEqual(["fetch"]);
  });

  it("gives a response without a body no stream, and ends the native request", async () => {
    shell = installNative({ status: 204 });
    const response = await fetch("https://api.example.com/a", { method: "DELETE" });
    expect(response.body).toBeNull();
    expect(commands(shell)).toEqual(["fetch", "fetch_send", "fetch_cancel"]);
  });

  it("ends the native request when the reader cancels the body", async () => {
    shell = installNative({ chunks: ["part"], holdBody: true });
    const response = await fetch("https://api.example.com/a");
    const reader = response.body!.getReader();
    await reader.read();
    await reader.cancel();
    expect(commands(shell)).toContain("fetch_cancel");
  });

  describe("aborting", () => {
    it("an aborted signal sends nothing", async () => {
      shell = installNative();
      const controller = new AbortController();
      controller.abort();
      await expect(
        fetch("https://api.example.com/a", { signal: controller.signal }),
      ).rejects.toMatchObject({
        name: "AbortError",
      });
      expect(shell.calls).toEqual([]);
    });

    it.each<[string, NativeScript, string]>([
      ["before the response head", { holdHead: true }, "fetch_send"],
      ["while the body is read", { chunks: ["part"], holdBody: true }, "fetch_read_body"],
    ])("%s cancels the native request and fails with AbortError", async (_, script, waiting) => {
      shell = installNative(script);
      const controller = new AbortController();
      const reading = fetch("https://api.example.com/a", { signal: controller.signal }).then(
        (response) => response.text(),
      );
      await vi.waitFor(() => expect(shell!.log.at(-1)).toBe(`invoke plugin:http|${waiting}`));
      controller.abort();
      await expect(reading).rejects.toMatchObject({ name: "AbortError" });
      expect(shell.calls.at(-1)).toEqual({ cmd: "plugin:http|fetch_cancel", args: { rid: 7 } });
    });
  });
});

describe("fetch in a browser", () => {
  it("is the page's own fetch", async () => {
    const pageFetch = vi.fn(async () => new Response("from the page"));
    vi.stubGlobal("fetch", pageFetch);
    const response = await fetch("https://api.example.com/a", { method: "POST", body: "x" });
    expect(await response.text()).toBe("from the page");
    expect(pageFetch).toHaveBeenCalledWith("https://api.example.com/a", {
      method: "POST",
      body: "x",
    });
  });
});
