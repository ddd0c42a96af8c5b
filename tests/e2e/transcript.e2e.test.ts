import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startFakes, type Fakes } from "../fakes/launch";
import { saveScreenshot, waitFor } from "./harness/app";
import { startApp, type RunningApp } from "./harness/running-app";
import { signInWithGoogle } from "./harness/sign-in";
import type { Session } from "./harness/webdriver";

// This file's own stand-ins' port, which the app's pages are pointed at (harness/file-setup.ts).
const FAKES_PORT = Number(process.env.FAKES_PORT ?? 47821);
const ID = "rp-transcript";
const LONG = 30_000;

interface StoredSegment {
  text: string;
  speakerLabel: string;
}

// One app start: the checks run in order on one recording and the library's speakers, each
// reading what the one before left on the stand-in's side.
describe("the transcript and speakers in the desktop app", () => {
  let fakes: Fakes;
  let app: RunningApp;
  let page: Session;

  const text = () => page.execute<string>("return document.body.innerText");
  const click = (label: string, scope = "document") =>
    waitFor(
      () =>
        page.execute<boolean>(
          `const root = ${scope};
           const b = [...root.querySelectorAll("button, [role=button], [role=menuitem], label")].find(
             (b) => b.getAttribute("aria-label") === arguments[0] || b.textContent.trim() === arguments[0]);
           if (!b || b.disabled) return false;
           b.click();
           return true;`,
          label,
        ),
      `"${label}"`,
    );
  const inDialog = 'document.querySelector("[role=dialog]:last-of-type")';
  const storedSegments = async () =>
    (
      (await (await fetch(`${fakes.origin}/__recording-details/${ID}`)).json()) as {
        transcription: { transcription: { segments: StoredSegment[] } };
      }
    ).transcription.transcription.segments;
  const sentTo = async (method: string, path: string) =>
    (await fakes.requests()).filter((r) => r.method === method && r.path === path);

  // Through the library, so the page mounts afresh and reads the server again.
  async function openTranscript() {
    await page.execute(`window.location.hash = "#/app";`);
    await waitFor(
      () => page.execute<boolean>("return !document.querySelector('[data-testid=recording-page]')"),
      "the library",
    );
    await page.execute(`window.location.hash = arguments[0];`, `#/app/recordings/${ID}`);
    await click("Transcript");
    await waitFor(
      () =>
        page.execute<boolean>("return !!document.querySelector('[data-testid=transcript-view]')"),
      "the transcript",
      LONG,
    );
  }

  beforeAll(async () => {
    fakes = await startFakes(FAKES_PORT);
    app = await startApp({ MURVEL_API_BASE_URL: fakes.origin });
    page = app.page;
    await signInWithGoogle(page, app.profile, fakes);
    await page.execute(`localStorage.setItem("hasCompletedOnboarding", "true");`);
  });

  afterAll(async () => {
    await app?.stop();
    await fakes?.stop();
  });

  it("shows markup in a segment as text and edits the segment the user saw", async () => {
    await openTranscript();
    await waitFor(
      async () => (await text()).includes('<img src="x" onerror='),
      "the literal markup",
    );
    expect(
      await page.execute<unknown>(
        "return [window.__transcriptXss, document.querySelectorAll('[data-testid=transcript-view] img').length]",
      ),
    ).toEqual([null, 0]);
    saveScreenshot("transcript", await page.screenshot());

    const before = await storedSegments();
    // The server's list is [A, "", B, C, ...]: B is shown second and lives at position 2.
    await page.execute(
      `const el = document.querySelector('[data-segment-text="2"]');
       el.focus();
       el.textContent = "The numbers look great this quarter.";
       el.dispatchEvent(new Event("input", { bubbles: true }));
       el.blur();`,
    );
    await waitFor(
      async () => (await storedSegments())[2]?.text === "The numbers look great this quarter.",
      "the stand-in's segment 2",
    );
    const after = await storedSegments();
    expect(after.map((s, i) => (i === 2 ? before[2] : s))).toEqual(before);
  });

  it("asks before moving one of a speaker's segments, and keeps splits and renames across visits", async () => {
    await page.execute(
      `[...document.querySelectorAll('[data-testid=segment-speaker]')].find((b) => b.textContent === "Bo").click();`,
    );
    await waitFor(
      // The heading is upper-cased by its style, which innerText applies.
      () =>
        page.execute<boolean>(
          `return !!document.querySelector('[role=dialog] [aria-label="In this recording"]')`,
        ),
      "the assign dialog",
    );
    saveScreenshot("transcript-assign-dialog", await page.screenshot());
    await page.execute(
      `document.querySelector('[role=dialog] [data-speaker-id="SPEAKER_00"]').click();`,
    );
    await waitFor(async () => (await text()).includes("All segments of Bo (2)"), "the prompt");
    saveScreenshot("transcript-reassign-prompt", await page.screenshot());
    await click("Close", inDialog);

    // Split C at the caret after "Let us plan".
    await page.execute(
      `const el = document.querySelector('[data-segment-text="3"]');
       el.focus();
       const range = document.createRange();
       range.setStart(el.firstChild, "Let us plan".length);
       range.collapse(true);
       getSelection().removeAllRanges();
       getSelection().addRange(range);
       el.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true }));`,
    );
    await waitFor(
      async () => (await storedSegments())[4]?.text === "the next release together.",
      "the split on the stand-in",
    );

    // Dana speaks in several recordings, so her rename may reach all of them.
    await page.execute(
      `[...document.querySelectorAll('[data-testid=segment-speaker]')].find((b) => b.textContent === "Dana").click();`,
    );
    await waitFor(
      // The heading is upper-cased by its style, which innerText applies.
      () =>
        page.execute<boolean>(
          `return !!document.querySelector('[role=dialog] [aria-label="In this recording"]')`,
        ),
      "the assign dialog",
    );
    await page.execute(
      `const row = document.querySelector('[role=dialog] [data-speaker-id="lib-speaker-dana"]');
       [...row.querySelectorAll("button")].find((b) => b.textContent.trim() === "Edit").click();`,
    );
    await waitFor(async () => (await text()).includes("Edit In All Summaries"), "the scope choice");
    await page.execute(
      `const input = document.querySelector("#speaker-name-field");
       Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(input, "Dana Scully");
       input.dispatchEvent(new Event("input", { bubbles: true }));`,
    );
    await click("Edit In All Summaries");
    await click("Save changes");
    await waitFor(
      async () =>
        (
          await sentTo(
            "PUT",
            "/api/v2/transcript-edit/rp-transcript/speaker/lib-speaker-dana/rename",
          )
        ).length === 1,
      "the rename",
    );
    const [rename] = await sentTo(
      "PUT",
      "/api/v2/transcript-edit/rp-transcript/speaker/lib-speaker-dana/rename",
    );
    expect(rename?.body).toEqual({ newName: "Dana Scully", scope: "global" });

    await openTranscript();
    await waitFor(
      async () => {
        // The list keeps only the rows near the window in the page (all of this short
        // transcript's); innerText would leave out any row below the window's edge.
        const shown = await page.execute<string>(
          "return document.querySelector('[data-testid=transcript-view]')?.textContent ?? ''",
        );
        return (
          shown.includes("Dana Scully") &&
          shown.includes("the next release together.") &&
          shown.includes("The numbers look great this quarter.")
        );
      },
      "the server's transcript on a new visit",
      LONG,
    );
  });

  it("renames and merges library speakers in the manager", async () => {
    await page.execute(`window.location.hash = "#/app/settings/speakers";`);
    await waitFor(async () => (await text()).includes("Speaker Management"), "the manager", LONG);
    await waitFor(async () => (await text()).includes("Dana Scully"), "the global rename");
    saveScreenshot("speakers-manager", await page.screenshot());

    await click("More for Eli");
    await click("Rename");
    await page.execute(
      `const input = document.querySelector("#speaker-name-field");
       Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(input, "Elias");
       input.dispatchEvent(new Event("input", { bubbles: true }));`,
    );
    await click("Save");
    await waitFor(
      async () => (await sentTo("POST", "/api/v1/speakers/lib-speaker-eli/name")).length === 1,
      "the rename",
    );

    await click("Merge");
    await click("Elias", inDialog);
    await click("Dana Scully", inDialog);
    await click("Next");
    await click("Merge Speaker");
    await waitFor(
      async () => (await sentTo("POST", "/api/v1/speakers/merge")).length === 1,
      "the merge",
    );
    const [merge] = await sentTo("POST", "/api/v1/speakers/merge");
    // The first named speaker ticked, in the list's order, stays: Dana was listed first.
    expect(merge?.body).toEqual({
      targetSpeakerId: "lib-speaker-dana",
      sourceSpeakerIds: ["lib-speaker-eli"],
    });
    // The list is read again after a merge; Elias's recording was one of Dana's already.
    await waitFor(async () => !(await text()).includes("Elias"), "the merged list");
    expect(
      await page.execute<string>(
        `return document.querySelector('[data-speaker-id="lib-speaker-dana"]')?.textContent`,
      ),
    ).toContain("2 recordings");
  });
});
