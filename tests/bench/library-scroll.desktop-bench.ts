import { afterAll, beforeAll, expect, it } from "vitest";
import { startFakes, type Fakes } from "../fakes/launch";
import { waitFor } from "../e2e/harness/app";
import { startApp, type RunningApp } from "../e2e/harness/running-app";
import { signInToMainPage } from "../e2e/harness/sign-in";

// The library with 2,000 rows in the real app: the route change to its first painted frame,
// beside the same change to a light view; and the frame times of a scripted scroll through
// it, beside the same scroll through 2,000 plain rows in the same web view.
const FAKES_PORT = Number(process.env.FAKES_PORT ?? 47821);
const ROWS = 2000;
const RUNS = 5;
const DB = "sqlite:murvel.db";

let fakes: Fakes;
let app: RunningApp;
const lines: string[] = [];

const median = (values: number[]) => quantile(values, 0.5);
function quantile(values: number[], q: number) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] ?? NaN;
}

// Route change to the first frame painted once the view is in: the library when all its rows
// are there; another view when the main area holds new content.
const routeChange = `
  const [hash, rows] = arguments;
  const frame = () => new Promise((done) => requestAnimationFrame(done));
  const main = () => document.querySelector('[data-testid="main-content"]');
  location.hash = "#/app/settings";
  while (document.querySelector("[data-recording-id]") || !main()) await frame();
  await frame();
  const before = main().firstElementChild;
  const started = performance.now();
  location.hash = hash;
  const ready = () =>
    rows > 0
      ? document.querySelectorAll("[data-recording-id]").length === rows
      : !!main() && main().firstElementChild !== before;
  while (!ready()) await frame();
  await frame();
  return performance.now() - started;`;

// Scrolls the box 300 px a frame to its end (15 s at most, within WebDriver's script timeout);
// answers each frame's interval.
const scripted = `
  const box = arguments[0] === "library"
    ? document.querySelector('[data-testid="main-content"]')
    : document.getElementById("plain-rows");
  box.scrollTop = 0;
  await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
  const gaps = [];
  const start = performance.now();
  let last = start;
  await new Promise((done) => {
    const step = (now) => {
      gaps.push(now - last);
      last = now;
      box.scrollTop += 300;
      if (box.scrollTop + box.clientHeight >= box.scrollHeight - 1 || now - start > 15000) done();
      else requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  });
  return gaps.slice(1);`;

beforeAll(async () => {
  fakes = await startFakes(FAKES_PORT);
  await fakes.seedLibrary({ count: 20 });
  app = await startApp({ MURVEL_API_BASE_URL: fakes.origin });
  await signInToMainPage(app.page, app.profile, fakes, 30_000);
  await waitFor(
    () => app.page.execute<boolean>(`return !!document.querySelector("[data-recording-id]")`),
    "the library",
    30_000,
  );
  const sql = async (query: string, values: unknown[] = []) => {
    const answer = await app.page.invoke("plugin:sql|execute", { db: DB, query, values });
    if (!answer.ok) throw new Error(String(answer.error));
  };
  await sql("DELETE FROM recordings");
  for (let i = 0; i < ROWS; i += 100) {
    const values: unknown[] = [];
    const rows = Array.from({ length: 100 }, (_, k) => {
      const n = i + k + 1;
      values.push(
        `cached-${n}`,
        `Cached meeting ${n}`,
        new Date(Date.now() - n * 1_800_000).toISOString(),
      );
      const last = values.length;
      return `($${last - 2}, $${last - 1}, $${last}, $${last}, 1800, 0)`;
    });
    await sql(
      `INSERT INTO recordings (id, title, recording_at, created_at, duration, has_summarization) VALUES ${rows.join(", ")}`,
      values,
    );
  }
  // The server's list is held back: the page shows the 2,000 cached rows.
  await fakes.script("GET /api/v1/recordings", [{ delayMs: 120_000, passThrough: true }]);
  await app.page.execute(`location.hash = "#/app/settings"; location.reload();`);
  await waitFor(
    () =>
      app.page.execute<boolean>(
        `return document.readyState === "complete" && !!window.__SHELL__ && location.hash === "#/app/settings"`,
      ),
    "the reloaded page",
    30_000,
  );
}, 180_000);

afterAll(async () => {
  await app?.stop();
  await fakes?.stop();
  console.log(lines.join("\n"));
});

it("times the first paint of 2,000 rows and the frames of a scroll through them", async () => {
  const rowsShown = `return document.querySelectorAll("[data-recording-id]").length === ${ROWS}`;
  const library: number[] = [];
  const light: number[] = [];
  for (let run = 0; run < RUNS; run++) {
    library.push(await app.page.execute<number>(routeChange, "#/app", ROWS));
    light.push(await app.page.execute<number>(routeChange, "#/app/tasks", 0));
  }
  await app.page.execute(`location.hash = "#/app"`);
  await waitFor(() => app.page.execute<boolean>(rowsShown), "the 2,000 rows");
  const libraryFrames = await app.page.execute<number[]>(scripted, "library");

  await app.page.execute(`
    const box = document.createElement("div");
    box.id = "plain-rows";
    box.style.cssText = "position:fixed;inset:0;overflow-y:auto;background:white;z-index:9999";
    box.innerHTML = Array.from({ length: ${ROWS} }, (_, i) =>
      '<div style="height:52px;padding:8px 12px;font:14px sans-serif">Plain row ' + (i + 1) + "</div>").join("");
    document.body.appendChild(box);`);
  const plainFrames = await app.page.execute<number[]>(scripted, "plain");

  const ratio = (a: number, b: number) => (b > 0 ? (a / b).toFixed(2) : "?");
  const paint = median(library);
  const paintReference = median(light);
  const frames = { median: median(libraryFrames), p95: quantile(libraryFrames, 0.95) };
  const plain = { median: median(plainFrames), p95: quantile(plainFrames, 0.95) };
  lines.push(
    `Library with ${ROWS} rows, in the app (median of ${RUNS} route changes; ${libraryFrames.length} scroll frames):`,
    `  route change to first paint  ${paint.toFixed(1).padStart(7)} ms   (${ratio(paint, paintReference)} x the change to a light view, ${paintReference.toFixed(1)} ms)`,
    `  scroll frame, median         ${frames.median.toFixed(1).padStart(7)} ms   (${ratio(frames.median, plain.median)} x ${plain.median.toFixed(1)} ms over ${ROWS} plain rows)`,
    `  scroll frame, 95th pct       ${frames.p95.toFixed(1).padStart(7)} ms   (${ratio(frames.p95, plain.p95)} x ${plain.p95.toFixed(1)} ms over ${ROWS} plain rows)`,
  );
  expect(libraryFrames.length).toBeGreaterThan(10);
});
