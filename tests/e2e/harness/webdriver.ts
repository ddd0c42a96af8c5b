// A small W3C WebDriver client for WebKitWebDriver: only what the tests use.
import { execFileSync, spawn, type ChildProcess } from "node:child_process";
import { createServer, type Socket } from "node:net";

export async function freePort(): Promise<number> {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.listen(0, "127.0.0.1", () => {
      const address = server.address();
      server.close(() =>
        typeof address === "object" && address ? resolve(address.port) : reject(),
      );
    });
  });
}

export class WebDriverError extends Error {}

export class Session {
  constructor(
    private readonly base: string,
    readonly id: string,
    private readonly display: string | undefined,
  ) {}

  private async command(method: string, path: string, body?: unknown): Promise<unknown> {
    const response = await fetch(`${this.base}/session/${this.id}${path}`, {
      method,
      headers: { "Content-Type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const json = (await response.json()) as { value: unknown };
    if (!response.ok) {
      throw new WebDriverError(`${method} ${path} failed: ${JSON.stringify(json.value)}`);
    }
    return json.value;
  }

  // Runs a function body in the page; `args` arrive as `arguments`.
  execute<T>(script: string, ...args: unknown[]): Promise<T> {
    return this.command("POST", "/execute/sync", { script, args }) as Promise<T>;
  }

  // Runs an async function body in the page and waits for its promise.
  evaluate<T>(body: string, ...args: unknown[]): Promise<T> {
    const script = `const done = arguments[arguments.length - 1];
      (async (...args) => { ${body} })(...Array.from(arguments).slice(0, -1))
        .then((value) => done({ ok: true, value }), (error) => done({ ok: false, error: String(error) }));`;
    return (
      this.command("POST", "/execute/async", { script, args }) as Promise<{
        ok: boolean;
        value: T;
        error: string;
      }>
    ).then((result) => {
      if (!result.ok) throw new WebDriverError(result.error);
      return result.value;
    });
  }

  // A real element for real input: typing and clicks go through the web view's event path.
  async findElement(css: string): Promise<string> {
    const found = (await this.command("POST", "/element", {
      using: "css selector",
      value: css,
    })) as Record<string, string>;
    return Object.values(found)[0]!;
  }

  sendKeys(element: string, text: string): Promise<unknown> {
    return this.command("POST", `/element/${element}/value`, { text });
  }

  click(element: string): Promise<unknown> {
    return this.command("POST", `/element/${element}/click`, {});
  }

  clear(element: string): Promise<unknown> {
    return this.command("POST", `/element/${element}/clear`, {});
  }

  // The page's open system dialog (alert, confirm): its text, and closing it with OK.
  alertText(): Promise<string> {
    return this.command("GET", "/alert/text") as Promise<string>;
  }

  acceptAlert(): Promise<unknown> {
    return this.command("POST", "/alert/accept", {});
  }

  // The page's answer to an invoke: {ok, value} or {ok: false, error} with the error string.
  invoke(
    command: string,
    args?: unknown,
  ): Promise<{ ok: boolean; value?: unknown; error?: unknown }> {
    return this.evaluate(
      `try { return { ok: true, value: await window.__SHELL__.invoke(args[0], args[1]) }; }
       catch (error) { return { ok: false, error }; }`,
      command,
      args,
    );
  }

  windowHandles(): Promise<string[]> {
    return this.command("GET", "/window/handles") as Promise<string[]>;
  }

  switchToWindow(handle: string): Promise<unknown> {
    return this.command("POST", "/window", { handle });
  }

  title(): Promise<string> {
    return this.command("GET", "/title") as Promise<string>;
  }

  url(): Promise<string> {
    return this.command("GET", "/url") as Promise<string>;
  }

  navigate(url: string): Promise<unknown> {
    return this.command("POST", "/url", { url });
  }

  // The screen's pixels under the current window once the page has shown its latest frame.
  // Not WebDriver's own screenshot: it waits for a presentation update that, with the web view
  // painting without compositing, can stay pending for good (WebKitGTK 2.50), and the command
  // never returns.
  async screenshot(): Promise<Buffer> {
    await this.evaluate("await new Promise((shown) => requestAnimationFrame(() => requestAnimationFrame(shown)));");
    const { x, y, width, height } = (await this.command("GET", "/window/rect")) as Record<string, number>;
    if (!this.display) throw new WebDriverError("the session's display is unknown");
    return execFileSync("import", ["-window", "root", "-crop", `${width}x${height}+${x}+${y}`, "png:-"], {
      env: { ...process.env, DISPLAY: this.display },
      maxBuffer: 64 * 1024 * 1024,
    });
  }

  close(): Promise<unknown> {
    return fetch(`${this.base}/session/${this.id}`, { method: "DELETE" });
  }
}

export class WebKitDriver {
  private constructor(
    private readonly process: ChildProcess,
    private readonly base: string,
    private readonly display: string | undefined,
  ) {}

  static async start(env: NodeJS.ProcessEnv): Promise<WebKitDriver> {
    const port = await freePort();
    // The app it starts inherits its output. Through pipes of this process, not this process's
    // own: an app still quitting when the file ends would hold the runner's pipes open, and
    // the runner would wait for it and report that something prevents it from exiting.
    const child = spawn("WebKitWebDriver", [`--port=${port}`], { env, stdio: ["ignore", "pipe", "pipe"] });
    for (const [from, to] of [[child.stdout, process.stdout], [child.stderr, process.stderr]] as const) {
      from?.pipe(to, { end: false });
      // Child pipes are sockets: unreferenced, they keep no test file running.
      (from as Socket | null)?.unref();
    }
    const base = `http://127.0.0.1:${port}`;
    for (let attempt = 0; attempt < 100; attempt++) {
      try {
        const response = await fetch(`${base}/status`);
        if (response.ok) return new WebKitDriver(child, base, env.DISPLAY);
      } catch {
        // not listening yet
      }
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    child.kill();
    throw new WebDriverError("WebKitWebDriver did not start");
  }

  async newSession(binary: string, args: string[] = []): Promise<Session> {
    const response = await fetch(`${this.base}/session`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({
        capabilities: {
          alwaysMatch: {
            "webkitgtk:browserOptions": { binary, args: ["--automation", ...args] },
            // A page's script may wait on the app a while when files share the cores.
            timeouts: { script: 120_000 },
          },
        },
      }),
    });
    const json = (await response.json()) as { value: { sessionId?: string; message?: string } };
    if (!response.ok || !json.value.sessionId) {
      throw new WebDriverError(`new session failed: ${JSON.stringify(json.value)}`);
    }
    return new Session(this.base, json.value.sessionId, this.display);
  }

  stop(): void {
    this.process.kill();
  }
}
