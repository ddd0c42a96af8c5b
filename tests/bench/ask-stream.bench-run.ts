import { existsSync, readFileSync } from "node:fs";
import { afterAll, beforeAll, expect, it } from "vitest";
import { startFakes, type Fakes } from "../fakes/launch";
import { launch, waitFor } from "../e2e/harness/app";
import { startApp, type RunningApp } from "../e2e/harness/running-app";

// The longest chat while an answer streams into it: 400 chunks 20 ms apart. Frame times come
// from the page's frame callbacks; the reference is the same window showing the same chat
// with nothing arriving. Rows drawn says the list stays virtual while it grows.
const FAKES_PORT = Number(process.env.FAKES_PORT ?? 47821);
const STREAM = "SSE POST /api/v1/global-chat/message/stream";

let fakes: Fakes;
let app: RunningApp;

const text = () => app.page.execute<string>("return document.body.innerText");
const percentile = (values: number[], p: number) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))] ?? 0;
};

// Frame intervals and rows drawn, sampled at each frame until the page is told to stop. WebKit
// draws an idle page only now and then: a small spinning square keeps frames coming in both runs.
const startSampling = () =>
  app.page.execute(`
    const list = document.querySelector("[data-testid='ask-murvel-messages']");
    const spinner = document.createElement("div");
    spinner.id = "bench-spinner";
    spinner.style.cssText = "position:fixed;top:0;left:0;width:8px;height:8px;background:#000";
    spinner.animate([{ transform: "rotate(0deg)" }, { transform: "rotate(360deg)" }], { duration: 500, iterations: Infinity });
    document.body.append(spinner);
    window.__frames = { intervals: [], rows: [], stop: false };
    let last = performance.now();
    const frame = (now) => {
      window.__frames.intervals.push(now - last);
      window.__frames.rows.push(Number(list.dataset.rowsDrawn));
      last = now;
      if (!window.__frames.stop) requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);`);
const stopSampling = () =>
  app.page.execute<{ intervals: number[]; rows: number[] }>(
    `window.__frames.stop = true;
     document.getElementById("bench-spinner").remove();
     return window.__frames;`,
  );

beforeAll(async () => {
  fakes = await startFakes(FAKES_PORT);
  app = await startApp({ MURVEL_API_BASE_URL: fakes.origin });
  await app.page.execute(`localStorage.setItem("hasCompletedOnboarding", "true")`);
  await waitFor(async () => (await text()).includes("Continue with Google"), "the login page");
  await app.page.execute(
    `[...document.querySelectorAll("button")].find((b) => b.textContent.trim() === "Continue with Google").click();`,
  );
  const authUrl = `${fakes.origin}/auth/desktop/google`;
  const opened = () =>
    existsSync(app.profile.openerLog) ? readFileSync(app.profile.openerLog, "utf8") : "";
  await waitFor(() => opened().includes(authUrl), "the sign-in page");
  const html = await (await fetch(authUrl)).text();
  const link = /href="(murvel:\/\/auth\?[^"]+)"/.exec(html)?.[1]?.replaceAll("&#38;", "&");
  await launch(app.profile, [link!]).exited;
  await waitFor(
    async () => (await app.page.execute<string>("return location.hash")) !== "#/login",
    "the sign-in",
  );
  // A window X reports as obscured gets about one frame a second.
  await app.page.invoke("plugin:window|set_focus");
});

afterAll(async () => {
  await app?.stop();
  await fakes?.stop();
});

it("measures frame time and rows drawn while an answer streams into the longest chat", async () => {
  await app.page.execute(`window.location.hash = "#/app/ask/c/ask-001"`);
  await waitFor(async () => (await text()).includes("Answer 250 of chat 1"), "the long chat");

  await startSampling();
  await new Promise((done) => setTimeout(done, 3_000));
  const rest = await stopSampling();

  await fakes.script(STREAM, [{ answer: { chunks: 400, delayMs: 20 } }]);
  await startSampling();
  await app.page.execute(`
    const box = document.querySelector("textarea[aria-label='Message Murvel']");
    Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, "value").set.call(box, "And the plan?");
    box.dispatchEvent(new Event("input", { bubbles: true }));`);
  await app.page.execute(`document.querySelector("button[aria-label='Send message']").click()`);
  await waitFor(
    () =>
      app.page.execute<boolean>(
        `return !!document.querySelector("[data-testid='ask-answer-actions']") && !document.querySelector("button[aria-label='Stop generating']")`,
      ),
    "the streamed answer",
    60_000,
  );
  const streaming = await stopSampling();

  const median = percentile(streaming.intervals, 50);
  const p95 = percentile(streaming.intervals, 95);
  const restMedian = percentile(rest.intervals, 50);
  const restP95 = percentile(rest.intervals, 95);
  console.log(
    [
      "Ask: 400 chunks 20 ms apart into the 500-message chat (its newest 200 loaded, as the messages request asks):",
      `  frame time while streaming  median ${median.toFixed(1)} ms, 95th percentile ${p95.toFixed(1)} ms (${streaming.intervals.length} frames)`,
      `  same window at rest         median ${restMedian.toFixed(1)} ms, 95th percentile ${restP95.toFixed(1)} ms`,
      `  ratio                       median ${(median / restMedian).toFixed(2)} x, 95th percentile ${(p95 / restP95).toFixed(2)} x`,
      `  rows drawn per frame        median ${percentile(streaming.rows, 50)}, most ${Math.max(...streaming.rows)} (of 202 messages)`,
    ].join("\n"),
  );
  expect(streaming.intervals.length).toBeGreaterThan(0);
});
