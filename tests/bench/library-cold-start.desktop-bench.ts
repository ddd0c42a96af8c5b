import { afterAll, beforeAll, expect, it } from "vitest";
import { startFakes, type Fakes } from "../fakes/launch";
import { launch, Profile, waitFor } from "../e2e/harness/app";
import { startApp, type RunningApp } from "../e2e/harness/running-app";

// Cold start to the first cached row painted, with 2,000 rows in the recordings cache and the
// network's list held back; beside a cold start of a fresh profile to the login page.
const FAKES_PORT = Number(process.env.FAKES_PORT ?? 47821);
const CACHED_ROWS = 2000;
const DB = "sqlite:murvel.db";

let fakes: Fakes;
let profile: Profile;
const figures: Record<string, number> = {};

const rowPainted = `return !!document.querySelector("[data-recording-id]")`;
const loginPainted = `return [...document.querySelectorAll("button")].some((b) => b.textContent.trim() === "Continue with Google")`;

async function coldStart(who: Profile, painted: string): Promise<number> {
  const started = performance.now();
  const app = await startApp({ MURVEL_API_BASE_URL: fakes.origin }, [], undefined, who);
  for (;;) {
    if (await app.page.execute<boolean>(painted).catch(() => false)) break;
    if (performance.now() - started > 60_000) throw new Error("nothing painted in 60 s");
  }
  const elapsed = performance.now() - started;
  await app.page.close().catch(() => undefined);
  app.driver.stop();
  return elapsed;
}

beforeAll(async () => {
  fakes = await startFakes(FAKES_PORT);
  await fakes.seedLibrary({ count: 300 });
  profile = new Profile();
  const app: RunningApp = await startApp({ MURVEL_API_BASE_URL: fakes.origin }, [], undefined, profile);
  const text = () => app.page.execute<string>("return document.body.innerText");
  await waitFor(async () => (await text()).includes("Continue with Google"), "the login page");
  await app.page.execute(
    `[...document.querySelectorAll("button")].find((b) => b.textContent.trim() === "Continue with Google").click()`,
  );
  await waitFor(
    async () => (await fakes.requests()).some((r) => r.path === "/api/v1/auth/desktop/start"),
    "the sign-in to start",
  );
  const html = await (await fetch(`${fakes.origin}/auth/desktop/google`)).text();
  const link = /href="(murvel:\/\/auth\?[^"]+)"/.exec(html)?.[1]?.replaceAll("&#38;", "&");
  expect(await launch(profile, [link!]).exited).toBe(0);
  await waitFor(
    async () => ["#/onboarding", "#/app"].includes(await app.page.execute<string>("return location.hash")),
    "the signed-in user",
  );
  await app.page.execute(`localStorage.setItem("hasCompletedOnboarding", "true"); location.hash = "#/app";`);
  await waitFor(() => app.page.execute<boolean>(rowPainted), "the library");
  const sql = async (query: string, values: unknown[] = []) => {
    const answer = await app.page.invoke("plugin:sql|execute", { db: DB, query, values });
    if (!answer.ok) throw new Error(String(answer.error));
  };
  await sql("DELETE FROM recordings");
  for (let i = 0; i < CACHED_ROWS; i += 100) {
    const values: unknown[] = [];
    const rows = Array.from({ length: 100 }, (_, k) => {
      const n = i + k + 1;
      const at = new Date(Date.now() - n * 1_800_000).toISOString();
      values.push(`cached-${n}`, `Cached meeting ${n}`, at, JSON.stringify({ summary: "Notes. ".repeat(20) }));
      const last = values.length;
      return `($${last - 3}, $${last - 2}, $${last - 1}, $${last - 1}, 1800, $${last}, 1)`;
    });
    await sql(
      `INSERT INTO recordings (id, title, recording_at, created_at, duration, summarization_data, has_summarization) VALUES ${rows.join(", ")}`,
      values,
    );
  }
  await app.page.close().catch(() => undefined);
  app.driver.stop();
});

afterAll(async () => {
  profile?.remove();
  await fakes?.stop();
  const ratio = figures.reference ? (figures.library! / figures.reference).toFixed(2) : "?";
  console.log(
    [
      `Cold start to the first cached row painted (${CACHED_ROWS} cached rows, list route held back):`,
      `  library, first cached row   ${figures.library?.toFixed(0).padStart(6)} ms   (${ratio} x the reference)`,
      `  reference: fresh profile to the login page ${figures.reference?.toFixed(0).padStart(6)} ms`,
    ].join("\n"),
  );
});

it("measures the cold start to the first cached row beside a cold start to the login page", async () => {
  await fakes.script("GET /api/v1/recordings", [{ delayMs: 30_000, passThrough: true }]);
  figures.library = await coldStart(profile, rowPainted);
  const fresh = new Profile();
  try {
    figures.reference = await coldStart(fresh, loginPainted);
  } finally {
    fresh.remove();
  }
  expect(figures.library).toBeGreaterThan(0);
});
