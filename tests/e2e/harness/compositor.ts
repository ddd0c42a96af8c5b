// A compositing manager on a test's own display: without one, X gives windows no alpha and
// the transparent parts of a screenshot come out black.
import { spawn } from "node:child_process";
import type { Display } from "./display";

export interface Compositor {
  stop(): void;
}

/** Starts `xcompmgr` on `display`; undefined, with the reason logged, where it cannot run. */
export async function startCompositor(display: Display): Promise<Compositor | undefined> {
  const manager = spawn("xcompmgr", [], {
    env: { ...process.env, DISPLAY: display.name },
    stdio: "ignore",
  });
  const started = await new Promise<boolean>((done) => {
    manager.once("spawn", () => done(true));
    manager.once("error", () => done(false));
  });
  if (!started) {
    console.warn(
      "xcompmgr is not installed (scripts/setup.sh installs it): screenshots show transparent parts as black",
    );
    return undefined;
  }
  return { stop: () => void manager.kill() };
}
