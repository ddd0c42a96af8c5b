import { existsSync, readFileSync } from "node:fs";
import { afterAll, afterEach, beforeAll, describe, expect, it } from "vitest";
import { startFakes, type Fakes } from "../fakes/launch";
import { saveScreenshot, waitFor as waitWithin } from "./harness/app";
import { startApp, type RunningApp } from "./harness/running-app";
import { signInToMainPage } from "./harness/sign-in";

// This file's own stand-ins' port, which the app's pages are pointed at (harness/file-setup.ts).
const FAKES_PORT = Number(process.env.FAKES_PORT ?? 47821);
const CHAT_STREAM = "SSE POST /api/v1/chat/message/stream";
const ENTER = "\uE007";
const RECORDING = "rp-chat";
const SUMMARY_ID = "rp-chat-sum";
const details = {
  recording: { id: RECORDING, title: "Launch review", recordingAt: "2026-03-01T10:00:00Z" },
  summarizations: {
    [SUMMARY_ID]: {
      summarizationId: SUMMARY_ID,
      processingStatus: "completed",
      updatedAt: "2026-03-01T11:00:00Z",
      settings: { themeId: "meeting_note" },
      v2: { summary: { markdown: "# Launch review\n\nWe ship on Friday." } },
    },
  },
  transcription: {
    processingStatus: "completed",
    transcription: { segments: [{ id: "a", text: "We ship on Friday.", speaker: "SPEAKER_00" }] },
  },
  metadata: {},
  speakers: {},
};

// The machine may be busy with other suites: every wait here is long.
const WAIT_MS = 45_000;
const waitFor = <T>(probe: () => T | Promise<T>, what: string, timeoutMs = WAIT_MS) =>
  waitWithin(probe, what, timeoutMs);

interface ChatStream {
  recordingId: string | null;
  message: string;
  ephemeral: boolean;
}

// One signed-in app for every check: each leaves the page where the next one starts over.
describe("recording chat, summary rewrite and profile memory in the desktop app", () => {
  let fakes: Fakes;
  let app: RunningApp;

  const page = () => app.page;
  const text = () => page().execute<string>("return document.body.innerText");
  const has = (wanted: string) => async () => (await text()).includes(wanted);
  const click = (name: string, within = "body") =>
    page().execute(
      `const b = [...document.querySelector(arguments[1]).querySelectorAll("button")].find((b) => b.getAttribute("aria-label") === arguments[0] || b.textContent.trim() === arguments[0]);
       if (!b) throw new Error("no button " + arguments[0]);
       b.click();`,
      name,
      within,
    );
  const show = (hash: string) => page().execute("window.location.hash = arguments[0]", hash);
  const streams = async () =>
    (await (await fetch(`${fakes.origin}/__chat/streams`)).json()) as ChatStream[];
  const requests = async () =>
    (await (await fetch(`${fakes.origin}/__requests`)).json()) as Array<{
      method: string;
      path: string;
      body: unknown;
    }>;
  const openRecording = async () => {
    await show(`#/app/recordings/${RECORDING}`);
    await waitFor(
      () =>
        page().execute<boolean>(
          `return document.querySelector("[data-testid='recording-page']")?.dataset.recordingId === arguments[0]`,
          RECORDING,
        ),
      "the recording",
    );
    await waitFor(
      () =>
        page().execute<boolean>(
          `return !!document.querySelector("[data-testid='chat-dock-bar'] textarea")`,
        ),
      "the chat bar",
    );
  };

  beforeAll(async () => {
    fakes = await startFakes(FAKES_PORT);
    await fetch(`${fakes.origin}/__recording-details`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ id: RECORDING, details }),
    });
    app = await startApp({ MURVEL_API_BASE_URL: fakes.origin });
    await signInToMainPage(app.page, app.profile, fakes, 60_000);
  }, 240_000);

  afterEach(async (context) => {
    if (context.task.result?.state === "fail") {
      saveScreenshot(
        `recording-chat-failed-${context.task.name.slice(0, 24).replace(/\W+/g, "-")}`,
        await page().screenshot(),
      );
    }
  });

  afterAll(async () => {
    await app?.stop();
    await fakes?.stop();
  }, 180_000);

  it("reviews a preset rewrite before and after, applies it to its own summary, and ends a dropped one", async () => {
    await openRecording();
    await waitFor(has("We ship on Friday."), "the summary");
    saveScreenshot("recording-chat-bar", await page().screenshot());
    await click("Summary Rewrite");
    await waitFor(has("Interview Spec"), "the presets");
    saveScreenshot("recording-chat-bar-presets", await page().screenshot());

    await click("Detailed");
    await waitFor(has("Review Summary Rewrite before applying"), "the review", 30_000);
    saveScreenshot("recording-rewrite-review", await page().screenshot());
    const rewrite = (await streams()).at(-1);
    expect(rewrite).toMatchObject({ recordingId: RECORDING, ephemeral: true });
    expect(rewrite?.message).toMatch(/^Here is my current summary:\n\n# Launch review/);
    expect(await text()).toContain("QA signs off on Thursday.");
    await click("Before");
    await waitFor(
      async () => !(await text()).includes("QA signs off on Thursday."),
      "the summary before",
    );
    await click("After");
    await waitFor(has("QA signs off on Thursday."), "the rewrite after");

    await click("Apply rewrite");
    const patch = await waitFor(
      async () =>
        (await requests()).find(
          (r) => r.method === "PATCH" && r.path === `/api/v1/summarize/${SUMMARY_ID}/markdown`,
        ),
      "the summary to be saved",
    );
    expect(JSON.stringify(patch.body)).toContain("QA signs off on Thursday.");
    await waitFor(
      async () => !(await text()).includes("Review Summary Rewrite"),
      "the review to close",
    );

    await fakes.script(CHAT_STREAM, [
      { sse: { steps: [{ event: { type: "chunk", content: "# Half a rewr" } }], end: "drop" } },
    ]);
    await click("Summary Rewrite");
    await waitFor(has("Interview Spec"), "the presets again");
    await click("Detailed");
    await waitFor(has("Couldn't rewrite the summary"), "the failure toast", 30_000);
    await waitFor(has("Interview Spec"), "the presets after the failure");
    expect(await text()).not.toContain("Review Summary Rewrite");
    expect(
      await page().execute<boolean>(
        `return !!document.querySelector("[data-testid='rewrite-shimmer']")`,
      ),
    ).toBe(false);
  }, 180_000);

  it("after a reload hides the stored rewrite exchange and keeps one conversation from overlay to full screen", async () => {
    await page().execute("location.reload()");
    await waitFor(
      () => page().execute<boolean>("return document.readyState === 'complete'"),
      "the reload",
    );
    await openRecording();
    await page().execute(
      `document.querySelector("[data-testid='chat-dock-bar'] textarea").focus()`,
    );
    await waitFor(has("Who owns the budget?"), "the stored chat", 30_000);
    const shown = await text();
    expect(shown).toContain("Dana owns the budget.");
    expect(shown).not.toContain("Short notes");
    expect(shown).not.toContain("Make it short");

    const box = await page().findElement("[data-testid='chat-overlay'] textarea");
    await page().sendKeys(box, "When is the deadline?");
    await page().sendKeys(box, ENTER);
    await waitFor(has("the team agreed on a deadline of Friday"), "the answer", 30_000);
    saveScreenshot("recording-chat-overlay", await page().screenshot());
    await click("Expand");
    await waitFor(
      () =>
        page().execute<boolean>(
          `return document.querySelector("[data-testid='chat-fullscreen']")?.innerText.includes("When is the deadline?")`,
        ),
      "the question in full screen",
    );
    saveScreenshot("recording-chat-fullscreen", await page().screenshot());
    await click("Exit fullscreen");
    await click("Close chat");
  }, 180_000);

  it("saves the profile into versions, lists them newest first and shows an old one read-only", async () => {
    await show("#/app/settings/summary?open=user-profile");
    const box = await waitFor(
      () =>
        page()
          .findElement("textarea[aria-label='Profile']")
          .catch(() => ""),
      "the profile dialog",
      30_000,
    );
    for (const [n, line] of [
      "I lead operations.",
      " I prefer short answers.",
      " I travel on Mondays.",
    ].entries()) {
      await page().sendKeys(box, line);
      await click("Save profile");
      await waitFor(has(`Current version: ${n + 1}`), `version ${n + 1}`);
    }
    saveScreenshot("profile-memory", await page().screenshot());
    await waitFor(
      () =>
        page().execute<boolean>(
          `return !document.querySelector("button[aria-label='View profile history']").disabled`,
        ),
      "the history button",
    );
    await click("View profile history");
    await waitFor(has("Profile versions"), "the versions");
    const order = await page().execute<string[]>(
      `return [...document.querySelectorAll("[aria-label='Profile versions'] button[aria-current]")].map((b) => b.textContent.match(/Version \\d+/)[0])`,
    );
    expect(order).toEqual(["Version 3", "Version 2", "Version 1"]);
    saveScreenshot("profile-memory-versions", await page().screenshot());
    await page().execute(
      `[...document.querySelectorAll("[aria-label='Profile versions'] button")].find((b) => b.textContent.includes("Version 1")).click()`,
    );
    await waitFor(has("Viewing version 1 (read-only)"), "the old version");
    expect(
      await page().execute<string>(
        `return document.querySelector("textarea[aria-label='Profile']").value`,
      ),
    ).toBe("I lead operations.");
    await click("Close", "[aria-label='User Profile']");
  }, 180_000);

  it("imports the assistant's memory: prompt on the clipboard, home page opened, paste saved", async () => {
    await show("#/app/ask");
    await waitFor(has("Import ChatGPT"), "the Ask welcome", 30_000);
    await click("Import ChatGPT");
    await waitFor(has("Import Memories from ChatGPT"), "the import dialog");
    saveScreenshot("memory-import", await page().screenshot());
    await click("Open ChatGPT");
    const opened = () =>
      existsSync(app.profile.openerLog) ? readFileSync(app.profile.openerLog, "utf8") : "";
    await waitFor(() => opened().includes("chatgpt.com"), "the assistant to be opened");
    expect(opened()).not.toContain("?q=");
    const clipboard = await page().invoke("plugin:clipboard-manager|read_text");
    expect(String(clipboard.value)).toMatch(/^I am moving my AI context/);

    const paste =
      "## 1. Core Identity & Operational Preferences (EA layer)\n- Ann runs operations.";
    const box = await page().findElement("textarea[aria-label='ChatGPT result']");
    await page().sendKeys(box, paste);
    await click("Save", "[aria-label='Import Memories from ChatGPT']");
    await waitFor(async () => {
      const memory = (await (await fetch(`${fakes.origin}/__profile-memory`)).json()) as {
        imports: string[];
      };
      return memory.imports.some(
        (text) => text.startsWith("## 1. Core Identity") && text.includes("Ann runs operations."),
      );
    }, "the import to reach the stand-in");
    await waitFor(
      async () => !(await text()).includes("Import Memories from ChatGPT"),
      "the dialog to close",
    );
  });
});
