import { afterAll, beforeAll, expect, it } from "vitest";
import { startFakes, type Fakes } from "../fakes/launch";
import { binary, findAppPid, isRunning, launch, Profile, waitFor } from "../e2e/harness/app";
import { WebKitDriver, type Session } from "../e2e/harness/webdriver";

// Route change to the first painted frame of a recording's page, for a recording with a
// three-hour transcript and ten summary versions: from the network (nothing kept yet) and
// from the local copy (a fresh start with the server unreachable). The reference is the same
// change to a small recording from the network, in the same run.
const FAKES_PORT = Number(process.env.FAKES_PORT ?? 47821);
const RUNS = 3;
const LARGE_MARKER = "Version 10";
const SMALL_MARKER = "Ship the recorder app in March";

let fakes: Fakes;
let profile: Profile;
let driver: WebKitDriver | undefined;
let page: Session;
const figures = { reference: [] as number[], network: [] as number[], local: [] as number[] };

const hash = () => page.execute<string>("return location.hash");
const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? 0;

async function start(): Promise<void> {
  driver = await WebKitDriver.start(profile.env({ MURVEL_API_BASE_URL: fakes.origin }));
  page = await driver.newSession(binary);
  await waitFor(
    () => page.execute<boolean>("return document.readyState === 'complete' && !!window.__SHELL__"),
    "the page",
  );
  const where = await waitFor(async () => {
    if (["#/onboarding", "#/app"].includes(await hash())) return "signed in";
    const button = await page.execute<boolean>(
      `return [...document.querySelectorAll("button")].some((b) => b.textContent.trim() === "Continue with Google")`,
    );
    return button ? "signed out" : "";
  }, "the session");
  if (where === "signed out") {
    await page.execute(
      `[...document.querySelectorAll("button")].find((b) => b.textContent.trim() === "Continue with Google").click();`,
    );
    await waitFor(
      async () => (await fakes.requests()).some((r) => r.path === "/api/v1/auth/desktop/start"),
      "the sign-in to start",
    );
    const html = await (await fetch(`${fakes.origin}/auth/desktop/google`)).text();
    const link = /href="(murvel:\/\/auth\?[^"]+)"/.exec(html)?.[1]?.replaceAll("&#38;", "&");
    expect(await launch(profile, [link!]).exited).toBe(0);
    await waitFor(async () => (await hash()) !== "#/login", "the signed-in user");
  }
  await page.execute(`localStorage.setItem("hasCompletedOnboarding", "true"); location.hash = "#/app";`);
}

// The next start must not find this app still running (it would hand itself over to it).
async function stop(): Promise<void> {
  const pid = findAppPid(profile);
  await page?.close().catch(() => undefined);
  driver?.stop();
  if (pid === undefined) return;
  await waitFor(() => !isRunning(pid), "the app to quit", 30_000).catch(() => {
    process.kill(pid, "SIGTERM");
    return waitFor(() => !isRunning(pid), "the app to end");
  });
}

/** Milliseconds from the route change to the frame after the recording's content is in place. */
async function routeToPaint(id: string, marker: string): Promise<number> {
  await page.execute(`location.hash = "#/app";`);
  await waitFor(async () => (await hash()) === "#/app", "the main page");
  return page.evaluate<number>(
    `const [id, marker] = args;
     const started = performance.now();
     location.hash = "#/app/recordings/" + id;
     await new Promise((done) => {
       const check = () => {
         const main = document.querySelector("[data-testid='recording-page']");
         if (main && main.dataset.recordingId === id && main.innerText.includes(marker)) {
           requestAnimationFrame(() => done());
         } else {
           requestAnimationFrame(check);
         }
       };
       requestAnimationFrame(check);
     });
     return performance.now() - started;`,
    id,
    marker,
  );
}

async function copyRecording(id: string, copyOf: string): Promise<void> {
  const answer = await fetch(`${fakes.origin}/__recording-details`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ id, copyOf }),
  });
  expect(answer.ok).toBe(true);
}

beforeAll(async () => {
  fakes = await startFakes(FAKES_PORT);
  profile = new Profile();
  for (let run = 0; run < RUNS; run += 1) {
    await copyRecording(`rp-large-${run}`, "rp-large");
    await copyRecording(`rp-small-${run}`, "rp-completed");
  }
  await start();
});

afterAll(async () => {
  await stop();
  profile?.remove();
  await fakes?.stop();
  const reference = median(figures.reference);
  const line = (name: string, values: number[]) =>
    `  ${name.padEnd(34)} ${median(values).toFixed(0).padStart(6)} ms` +
    (name.startsWith("small") || reference <= 0 ? "" : `   (${(median(values) / reference).toFixed(1)} x the small recording)`);
  console.log(
    [
      `Recording page, route change to first paint (median of ${RUNS}; 3-hour transcript, 10 versions):`,
      line("small recording, from the network", figures.reference),
      line("large recording, from the network", figures.network),
      line("large recording, from the local copy", figures.local),
    ].join("\n"),
  );
});

it("measures the recording page's first paint from the network and from the local copy", async () => {
  // The page's code is loaded once before anything is timed.
  await routeToPaint("rp-completed", SMALL_MARKER);
  for (let run = 0; run < RUNS; run += 1) {
    figures.reference.push(await routeToPaint(`rp-small-${run}`, SMALL_MARKER));
    figures.network.push(await routeToPaint(`rp-large-${run}`, LARGE_MARKER));
  }

  // A fresh start keeps nothing in memory, and the server does not answer: the local copy must.
  await stop();
  await start();
  await routeToPaint("rp-completed", SMALL_MARKER);
  for (let run = 0; run < RUNS; run += 1) {
    await fakes.script(
      `GET /api/v1/recordings/rp-large-${run}`,
      Array.from({ length: 10 }, () => ({ drop: true })),
    );
    figures.local.push(await routeToPaint(`rp-large-${run}`, LARGE_MARKER));
  }
});
