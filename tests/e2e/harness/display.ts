// A private X server of a chosen screen size, for tests that depend on the screen.
import { spawn, spawnSync } from "node:child_process";
import { existsSync } from "node:fs";
import { waitFor } from "./app";

export interface Display {
  name: string;
  stop(): void;
}

export async function startDisplay(size: string): Promise<Display> {
  let number = 140;
  while (existsSync(`/tmp/.X${number}-lock`)) number += 1;
  const name = `:${number}`;
  const server = spawn("Xvfb", [name, "-screen", "0", `${size}x24`, "-nolisten", "tcp"], {
    stdio: "ignore",
  });
  await waitFor(
    () => spawnSync("xdpyinfo", { env: { ...process.env, DISPLAY: name } }).status === 0,
    `the X server ${name}`,
  );
  return { name, stop: () => void server.kill() };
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
