import { readdirSync, readFileSync, statSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { afterAll, beforeAll, expect, it } from "vitest";
import { startFakes, type Fakes } from "../fakes/launch";
import { binary, findAppPid, Profile, waitFor } from "../e2e/harness/app";
import { WebKitDriver, type Session } from "../e2e/harness/webdriver";
import { endProcess } from "./end-process";
import { treePssKb } from "./process-memory";

// Start-up beside a bare WebKitGTK window painting a trivial page from a custom scheme: a
// cold start (fresh profile) and a warm one (the same profile again) to the first painted
// frame of the login page, and the proportional memory of the program and its web
// processes 5 s later. Then what the login page loaded from the front-end bundle.
const FAKES_PORT = Number(process.env.FAKES_PORT ?? 47821);
const bare = resolve(
  process.env.BARE_WINDOW_BINARY ?? "build/bench/tests/native/bare_window_bench",
);
const dist = resolve("frontend/dist");
const ROUNDS = 3;
// Without a GPU render node the app paints its pages without compositing; the bare window
// then also runs that way beside its default, so both comparisons are printed.
function hasRenderNode(): boolean {
  try {
    return readdirSync("/dev/dri").some((name) => name.startsWith("renderD"));
  } catch {
    return false;
  }
}
const appPaintsDirectly = !hasRenderNode();
const MEMORY_AFTER_MS = 5_000;

interface Start {
  coldMs: number[];
  warmMs: number[];
  /** Of each start: until the automation session stood (process start, web view, driver). */
  sessionMs: number[];
  /** Of each start: from the page's navigation to the painted frame, by the page's clock. */
  pageMs: number[];
  uiPssKb: number[];
  webPssKb: number[];
}

let fakes: Fakes;
const starts: Record<string, Start> = {};
let loaded: string[] = [];

const loginPainted = `return [...document.querySelectorAll("button")].some((b) => b.textContent.trim() === "Continue with Google")`;
const barePainted = `return !!document.getElementById("ready")`;

async function painted(
  page: Session,
  probe: string,
  started: number,
): Promise<{ elapsed: number; inPage: number }> {
  for (;;) {
    if (await page.execute<boolean>(probe).catch(() => false)) break;
    if (performance.now() - started > 60_000) throw new Error("nothing painted in 60 s");
  }
  const inPage = await page.evaluate<number>(
    "await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))); return performance.now()",
  );
  return { elapsed: performance.now() - started, inPage };
}

// Closing the session does not end every program: one still running would hold the profile
// (the app runs once per profile) and the next start would only wake it.
async function endProgram(profile: Profile, program: string): Promise<void> {
  const pid = findAppPid(profile, program);
  if (pid !== undefined) await endProcess(pid);
}

async function startOnce(
  name: string,
  program: string,
  probe: string,
  args: readonly string[],
  profile: Profile,
  warm: boolean,
) {
  const driver = await WebKitDriver.start(profile.env({ MURVEL_API_BASE_URL: fakes.origin }));
  const started = performance.now();
  const page = await driver.newSession(program, [...args]);
  const session = performance.now() - started;
  const { elapsed, inPage } = await painted(page, probe, started);
  const figures = (starts[name] ??= {
    coldMs: [],
    warmMs: [],
    sessionMs: [],
    pageMs: [],
    uiPssKb: [],
    webPssKb: [],
  });
  (warm ? figures.warmMs : figures.coldMs).push(elapsed);
  figures.sessionMs.push(session);
  figures.pageMs.push(inPage);
  if (!warm) {
    await new Promise((done) => setTimeout(done, MEMORY_AFTER_MS));
    const pid = await waitFor(() => findAppPid(profile, program), "the program's process");
    const memory = treePssKb(pid);
    figures.uiPssKb.push(memory.ui);
    figures.webPssKb.push(memory.web);
    if (name === "app")
      loaded = await page.execute<string[]>(
        "return [location.href, ...[...document.querySelectorAll('script[src], link[href]')].map((e) => e.src || e.href)]",
      );
  }
  await page.close().catch(() => undefined);
  driver.stop();
  await endProgram(profile, program);
}

const median = (values: number[]) =>
  [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)]!;

beforeAll(async () => {
  fakes = await startFakes(FAKES_PORT);
});

afterAll(async () => {
  await fakes?.stop();
  const app = starts.app;
  const reference = starts.bare;
  if (!app || !reference) return;
  const mb = (kb: number) => (kb / 1024).toFixed(0).padStart(5);
  const ms = (value: number) => value.toFixed(0).padStart(6);
  const ratio = (a: number, b: number) => (a / b).toFixed(2);
  const total = (s: Start) => median(s.uiPssKb.map((ui, i) => ui + s.webPssKb[i]!));
  console.log(
    [
      `Start-up to the first painted frame, median of ${ROUNDS} (bare WebKitGTK window = reference):`,
      `  cold start   app ${ms(median(app.coldMs))} ms   bare ${ms(median(reference.coldMs))} ms   ratio ${ratio(median(app.coldMs), median(reference.coldMs))} (goal 1.6)`,
      `  warm start   app ${ms(median(app.warmMs))} ms   bare ${ms(median(reference.warmMs))} ms   ratio ${ratio(median(app.warmMs), median(reference.warmMs))} (goal 1.3)`,
      `Of each start (cold and warm): the automation session, then the page to its painted frame:`,
      `  session      app ${ms(median(app.sessionMs))} ms   bare ${ms(median(reference.sessionMs))} ms`,
      `  page         app ${ms(median(app.pageMs))} ms   bare ${ms(median(reference.pageMs))} ms   ratio ${ratio(median(app.pageMs), median(reference.pageMs))}`,
      `PSS ${MEMORY_AFTER_MS / 1000} s after a cold start:`,
      `  UI process   app ${mb(median(app.uiPssKb))} MB   bare ${mb(median(reference.uiPssKb))} MB`,
      `  web, network app ${mb(median(app.webPssKb))} MB   bare ${mb(median(reference.webPssKb))} MB`,
      `  together     app ${mb(total(app))} MB   bare ${mb(total(reference))} MB   ratio ${ratio(total(app), total(reference))} (goal 1.3)`,
    ].join("\n"),
  );
  const direct = starts["bare-direct"];
  if (direct)
    console.log(
      [
        "Without a GPU the app paints without compositing; beside a bare window painting the same way:",
        `  cold start   app ${ms(median(app.coldMs))} ms   bare ${ms(median(direct.coldMs))} ms   ratio ${ratio(median(app.coldMs), median(direct.coldMs))}`,
        `  warm start   app ${ms(median(app.warmMs))} ms   bare ${ms(median(direct.warmMs))} ms   ratio ${ratio(median(app.warmMs), median(direct.warmMs))}`,
        `  page         app ${ms(median(app.pageMs))} ms   bare ${ms(median(direct.pageMs))} ms   ratio ${ratio(median(app.pageMs), median(direct.pageMs))}`,
        `  PSS          app ${mb(total(app))} MB   bare ${mb(total(direct))} MB   ratio ${ratio(total(app), total(direct))}`,
      ].join("\n"),
    );
  // What the page asked for, and what those modules import statically.
  const pending = [...new Set(loaded)]
    .filter((url) => url.startsWith("app://localhost/"))
    .map((url) => {
      const path = decodeURIComponent(new URL(url).pathname);
      return path === "/" ? "/index.html" : path;
    })
    .filter((path) => statSync(join(dist, path), { throwIfNoEntry: false })?.isFile());
  const files = new Set<string>();
  while (pending.length > 0) {
    const path = pending.pop()!;
    if (files.has(path)) continue;
    files.add(path);
    if (!path.endsWith(".js")) continue;
    const code = readFileSync(join(dist, path), "utf8");
    for (const [, name] of code.matchAll(
      /(?:^|[;\n])\s*import\s*(?:[^"'`()]*?from\s*)?["'`](\.\/[^"'`]+)["'`]/g,
    ))
      pending.push(join(dirname(path), name!));
  }
  const sizes = [...files].map((path) => {
    const bytes = readFileSync(join(dist, path));
    return { path, raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
  });
  const kb = (n: number) => (n / 1024).toFixed(1).padStart(8);
  const sum = (key: "raw" | "gzip") => sizes.reduce((all, s) => all + s[key], 0);
  console.log(
    [
      "What the login page loads from the bundle (KiB, raw and gzip -9):",
      ...sizes.sort((a, b) => b.raw - a.raw).map((s) => `  ${kb(s.raw)} ${kb(s.gzip)}  ${s.path}`),
      `  ${kb(sum("raw"))} ${kb(sum("gzip"))}  together, ${sizes.length} files`,
    ].join("\n"),
  );
});

it(
  "starts the app and a bare window, cold and warm, and weighs them",
  { timeout: 900_000 },
  async () => {
    for (let round = 0; round < ROUNDS; round += 1) {
      const programs = [
        ["bare", bare, barePainted, []],
        ["app", binary, loginPainted, []],
      ] as [string, string, string, string[]][];
      if (appPaintsDirectly) programs.push(["bare-direct", bare, barePainted, ["--without-compositing"]]);
      for (const [name, program, probe, args] of programs) {
        const profile = new Profile();
        try {
          await startOnce(name, program, probe, args, profile, false);
          await startOnce(name, program, probe, args, profile, true);
        } finally {
          profile.remove();
        }
      }
    }
    expect(starts.app?.coldMs).toHaveLength(ROUNDS);
  },
);
