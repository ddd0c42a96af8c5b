// A private X server of a chosen screen size, for tests that depend on the screen, and the
// one each test file runs on.
import { spawn, spawnSync } from "node:child_process";
import type { Readable } from "node:stream";

export interface Display {
  name: string;
  stop(): void;
}

export async function startDisplay(size: string): Promise<Display> {
  // The server picks a free display number and writes it once it accepts clients: files
  // starting side by side never race for one number.
  const server = spawn(
    "Xvfb",
    ["-displayfd", "3", "-screen", "0", `${size}x24`, "-nolisten", "tcp"],
    { stdio: ["ignore", "ignore", "ignore", "pipe"] },
  );
  const number = await new Promise<string>((done, fail) => {
    let text = "";
    const out = server.stdio[3] as Readable;
    out.on("data", (chunk: Buffer) => {
      text += chunk.toString();
      if (text.includes("\n")) done(text.trim());
    });
    server.on("exit", (code) => fail(new Error(`Xvfb exited with ${code} before it started`)));
  });
  (server.stdio[3] as Readable).destroy();
  server.removeAllListeners("exit");
  return { name: `:${number}`, stop: () => void server.kill() };
}

/** What an X tool prints, on `display`. */
export function x11(display: Display, tool: string, args: string[]): string {
  const run = spawnSync(tool, args, {
    env: { ...process.env, DISPLAY: display.name },
    encoding: "utf8",
  });
  if (run.status !== 0) throw new Error(`${tool} ${args.join(" ")}: ${run.stderr}`);
  return run.stdout;
}
