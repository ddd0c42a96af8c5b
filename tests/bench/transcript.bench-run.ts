import { afterAll, beforeAll, expect, it } from "vitest";
import { startFakes, type Fakes } from "../fakes/launch";
import { saveScreenshot, waitFor } from "../e2e/harness/app";
import { startApp, type RunningApp } from "../e2e/harness/running-app";
import { signInWithGoogle } from "../e2e/harness/sign-in";
import type { Session } from "../e2e/harness/webdriver";

// The transcript tab of a three-hour recording (a segment every 5 s): the tab's first paint,
// the frame times of scrolling through it, and a speaker rename that relabels every segment.
// References from the same run: the same tab of a two-segment recording, and frames of the
// same page while nothing moves.
const FAKES_PORT = Number(process.env.FAKES_PORT ?? 47821);
const RUNS = 3;

let fakes: Fakes;
let app: RunningApp;
let page: Session;
const figures = {
  paintSmall: [] as number[],
  paintLarge: [] as number[],
  frames: [] as number[],
  idleFrames: [] as number[],
  renameSmall: [] as number[],
  renameLarge: [] as number[],
};

const median = (values: number[]) =>
  [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? 0;
const percentile = (values: number[], p: number) =>
  [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * p))] ??
  0;

async function openPage(id: string) {
  await page.execute(`location.hash = "#/app";`);
  await waitFor(
    () => page.execute<boolean>("return !document.querySelector('[data-testid=recording-page]')"),
    "the library",
  );
  await page.execute(`location.hash = arguments[0];`, `#/app/recordings/${id}`);
  await waitFor(
    () =>
      page.execute<boolean>(
        `return [...document.querySelectorAll("[role=tab]")].some((t) => t.textContent === "Transcript")`,
      ),
    `the page of ${id}`,
    60_000,
  );
}

/**
 * Milliseconds from the tab's click to the frame after the transcript fills the window: every
 * segment is in the page, or (the list keeping only the rows near the window) rows reach past
 * its bottom edge.
 */
async function tabToPaint(id: string, segments: number): Promise<number> {
  await openPage(id);
  return page.evaluate<number>(
    `const [segments] = args;
     const started = performance.now();
     [...document.querySelectorAll("[role=tab]")].find((t) => t.textContent === "Transcript").click();
     const filled = () => {
       const rows = document.querySelectorAll("[data-testid=transcript-segment]");
       const last = rows[rows.length - 1];
       return rows.length >= segments || (!!last && last.getBoundingClientRect().top >= innerHeight);
     };
     await new Promise((done) => {
       const check = () => (filled() ? requestAnimationFrame(() => done()) : requestAnimationFrame(check));
       requestAnimationFrame(check);
     });
     return performance.now() - started;`,
    segments,
  );
}

/**
 * Frame intervals while the transcript's scroller moves by a screen per frame, or stands still.
 * The scroller is the segments' nearest ancestor that scrolls (the page may hold the transcript
 * in a panel of its own); the walk ends at the bottom, after 600 frames or after 20 s, whichever
 * comes first, so a slow page still answers inside the driver's script deadline.
 */
function frameTimes(scroll: boolean): Promise<number[]> {
  return page.evaluate<number[]>(
    `const [scroll] = args;
     const scrolls = (node) => {
       const { overflowY } = getComputedStyle(node);
       return (overflowY === "auto" || overflowY === "scroll") && node.scrollHeight > node.clientHeight;
     };
     let scroller = document.querySelector("[data-testid=transcript-segment]");
     while (scroller && scroller !== document.body && !scrolls(scroller)) scroller = scroller.parentElement;
     if (!scroller || scroller === document.body) scroller = document.scrollingElement;
     scroller.scrollTop = 0;
     const times = [];
     const started = performance.now();
     let last = started;
     await new Promise((done) => {
       const step = (now) => {
         times.push(now - last);
         last = now;
         if (scroll) scroller.scrollTop += scroller.clientHeight;
         const end =
           now - started > 20000 ||
           (scroll
             ? scroller.scrollTop + scroller.clientHeight >= scroller.scrollHeight || times.length > 600
             : times.length >= 120);
         end ? done() : requestAnimationFrame(step);
       };
       requestAnimationFrame(step);
     });
     return times.slice(1);`,
    scroll,
  );
}

/**
 * Milliseconds from confirming a rename to the frame in which every speaker label in the page
 * that showed the speaker's old name shows the new one (all of the speaker's segments when the
 * list keeps every row in the page).
 */
async function renameAll(name: string): Promise<number> {
  await page.execute(`[...document.querySelectorAll("[data-testid=segment-speaker]")][0].click();`);
  await waitFor(
    () =>
      page.execute<boolean>(
        `return !!document.querySelector('[role=dialog] [data-speaker-id="SPEAKER_00"]')`,
      ),
    "the assign dialog",
  );
  await page.execute(
    `const row = document.querySelector('[role=dialog] [data-speaker-id="SPEAKER_00"]');
     [...row.querySelectorAll("button")].find((b) => b.textContent.trim() === "Edit").click();`,
  );
  await waitFor(
    () => page.execute<boolean>("return !!document.querySelector('#speaker-name-field')"),
    "the rename",
  );
  return page.evaluate<number>(
    `const [name] = args;
     const labels = () => [...document.querySelectorAll("[data-testid=segment-speaker]")];
     const before = labels()[0].textContent;
     const total = labels().filter((b) => b.textContent === before).length;
     const input = document.querySelector("#speaker-name-field");
     Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(input, name);
     input.dispatchEvent(new Event("input", { bubbles: true }));
     await new Promise((done) => requestAnimationFrame(done));
     const started = performance.now();
     [...document.querySelectorAll("[role=dialog] button")].find((b) => b.textContent.trim() === "Save changes").click();
     await new Promise((done) => {
       const check = () =>
         labels().filter((b) => b.textContent === name).length >= total
           ? requestAnimationFrame(() => done())
           : requestAnimationFrame(check);
       requestAnimationFrame(check);
     });
     return performance.now() - started;`,
    name,
  );
}

async function copyRecording(id: string, copyOf: string) {
  const answer = await fetch(`${fakes.origin}/__recording-details`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ id, copyOf }),
  });
  expect(answer.ok).toBe(true);
}

beforeAll(async () => {
  fakes = await startFakes(FAKES_PORT);
  for (let run = 0; run < RUNS; run += 1) {
    await copyRecording(`rp-large-t${run}`, "rp-large");
    await copyRecording(`rp-small-t${run}`, "rp-completed");
  }
  app = await startApp({ MURVEL_API_BASE_URL: fakes.origin });
  page = app.page;
  await signInWithGoogle(page, app.profile, fakes);
  await page.execute(`localStorage.setItem("hasCompletedOnboarding", "true");`);
}, 120_000);

afterAll(async () => {
  await app?.stop();
  await fakes?.stop();
  const ratio = (value: number, reference: number) =>
    reference > 0 ? `   (${(value / reference).toFixed(1)} x ${"the reference"})` : "";
  const row = (name: string, value: number, reference?: number) =>
    `  ${name.padEnd(44)} ${value.toFixed(1).padStart(8)} ms${reference === undefined ? "" : ratio(value, reference)}`;
  console.log(
    [
      `Transcript tab (median of ${RUNS}; 3-hour transcript, one segment every 5 s):`,
      row("first paint, two-segment recording (reference)", median(figures.paintSmall)),
      row(
        "first paint, three-hour transcript",
        median(figures.paintLarge),
        median(figures.paintSmall),
      ),
      row("frame at rest (reference)", median(figures.idleFrames)),
      row("scroll frame, median", median(figures.frames), median(figures.idleFrames)),
      row(
        "scroll frame, 95th percentile",
        percentile(figures.frames, 0.95),
        median(figures.idleFrames),
      ),
      row("rename in a two-segment recording (reference)", median(figures.renameSmall)),
      row("rename across every segment", median(figures.renameLarge), median(figures.renameSmall)),
    ].join("\n"),
  );
});

it("measures the transcript tab of a three-hour recording", async () => {
  await tabToPaint("rp-completed", 2);
  for (let run = 0; run < RUNS; run += 1) {
    figures.paintSmall.push(await tabToPaint(`rp-small-t${run}`, 2));
    figures.renameSmall.push(await renameAll(`Ana ${run}`));
    figures.paintLarge.push(await tabToPaint(`rp-large-t${run}`, 2160));
    figures.idleFrames.push(...(await frameTimes(false)));
    figures.frames.push(...(await frameTimes(true)));
    figures.renameLarge.push(await renameAll(`Ana ${run}`));
  }
  saveScreenshot("transcript-large", await page.screenshot());
}, 600_000);
