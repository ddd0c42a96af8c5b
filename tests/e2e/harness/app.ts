// Starting the real binary with a profile of its own, for desktop end-to-end tests.
import { spawn, type ChildProcess } from "node:child_process";
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, readlinkSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";

export const binary = resolve(process.env.MURVEL_BINARY ?? "build/test/src/murvel");
export const screenshotDir = resolve("build/test/screenshots");

// A fresh home: XDG folders, the single-instance socket folder and an opener log.
export class Profile {
  readonly root = mkdtempSync(join(tmpdir(), "murvel-e2e-"));
  readonly openerLog = join(this.root, "opened.txt");

  constructor() {
    for (const folder of ["config", "data", "cache", "runtime"]) mkdirSync(join(this.root, folder), { mode: 0o700 });
  }

  env(extra: NodeJS.ProcessEnv = {}): NodeJS.ProcessEnv {
    return {
      ...process.env,
      HOME: this.root,
      XDG_CONFIG_HOME: join(this.root, "config"),
      XDG_DATA_HOME: join(this.root, "data"),
      XDG_CACHE_HOME: join(this.root, "cache"),
      XDG_RUNTIME_DIR: join(this.root, "runtime"),
      // The GL shader cache is the one cache still written after the app has gone.
      MESA_SHADER_CACHE_DISABLE: "true",
      SHELL_TEST_OPENER_LOG: this.openerLog,
      ...extra,
    };
  }

  remove(): void {
    // Web processes of an app that was just stopped may still be writing their caches; a
    // folder left behind in the temporary folder is no reason to fail a test.
    try {
      rmSync(this.root, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    } catch (error) {
      console.warn(`could not remove the test profile ${this.root}: ${String(error)}`);
    }
  }
}

export interface Run {
  child: ChildProcess;
  output(): string;
  exited: Promise<number | null>;
}

export function launch(profile: Profile, args: string[] = [], extraEnv: NodeJS.ProcessEnv = {}): Run {
  const child = spawn(binary, args, { env: profile.env(extraEnv), stdio: ["ignore", "pipe", "pipe"] });
  let output = "";
  child.stdout?.on("data", (chunk) => (output += chunk));
  child.stderr?.on("data", (chunk) => (output += chunk));
  const exited = new Promise<number | null>((done) => child.on("exit", (code) => done(code)));
  return { child, output: () => output, exited };
}

type Truthy<T> = Exclude<T, false | 0 | "" | null | undefined>;

// Generous by default: files run side by side, and a busy machine is no failure.
export async function waitFor<T>(probe: () => T | Promise<T>, what: string, timeoutMs = 30_000): Promise<Truthy<T>> {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await probe();
    if (value) return value as Truthy<T>;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((done) => setTimeout(done, 100));
  }
}

export function saveScreenshot(name: string, png: Buffer): string {
  mkdirSync(screenshotDir, { recursive: true });
  const path = join(screenshotDir, `${name}.png`);
  writeFileSync(path, png);
  return path;
}

// The app process that runs with this profile (WebDriver starts it, so its pid is found
// through /proc by its executable and runtime folder).
export function findAppPid(profile: Profile, program = binary): number | undefined {
  const runtime = `XDG_RUNTIME_DIR=${profile.env().XDG_RUNTIME_DIR}`;
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      if (readlinkSync(`/proc/${entry}/exe`) !== program) continue;
      const environ = readFileSync(`/proc/${entry}/environ`, "utf8").split("\0");
      if (environ.includes(runtime)) return Number(entry);
    } catch {
      // the process ended or is not ours to read
    }
  }
  return undefined;
}

export function isRunning(pid: number): boolean {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
}
