import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startFakes, type Fakes } from "../fakes/launch";
import { binary, findAppPid, isRunning, Profile, saveScreenshot, waitFor } from "./harness/app";
import { showMainPage, signInWithGoogle } from "./harness/sign-in";
import { WebKitDriver, type Session } from "./harness/webdriver";

// This file's own stand-ins' port, which the app's pages are pointed at (harness/file-setup.ts).
const FAKES_PORT = Number(process.env.FAKES_PORT ?? 47821);

// A summary on display while another version is still being written, so the page keeps
// polling the recording the whole time the edit waits for the server.
const EDITED_ID = "rp-edit";
const DONE_TEXT = "The beta ships on Friday.";
const editedRecording = {
  recording: { id: EDITED_ID, title: "Release planning", recordingAt: "2024-03-04T15:00:00Z" },
  summarizations: {
    "rp-edit-done": {
      summarizationId: "rp-edit-done",
      processingStatus: "completed",
      updatedAt: "2024-03-04T16:00:00Z",
      settings: { themeId: "meeting_note" },
      v2: { summary: { markdown: `# Release notes\n\n${DONE_TEXT}` } },
    },
    "rp-edit-busy": {
      summarizationId: "rp-edit-busy",
      processingStatus: "processing",
      updatedAt: "2024-03-05T09:00:00Z",
      settings: { themeId: "call_note" },
    },
  },
  transcription: {
    processingStatus: "completed",
    transcription: { segments: [{ id: "a", text: "Friday it is.", speaker: "SPEAKER_00" }] },
  },
  metadata: {},
  speakers: {},
};

// A recording with a label, a linked calendar event and actions of its own beside another's.
const HEADER_ID = "rp-header";
const headerRecording = {
  recording: {
    id: HEADER_ID,
    title: "Design review",
    recordingAt: "2024-05-06T10:00:00Z",
    calendarEventId: "ev-design",
  },
  calendarEvent: { id: "ev-design", summary: "Design sync", startTime: "2024-05-06T09:55:00Z" },
  tags: [{ id: "tag-design", name: "Design", color: "#2563eb" }],
  summarizations: {
    "rp-header-v1": {
      summarizationId: "rp-header-v1",
      processingStatus: "completed",
      updatedAt: "2024-05-06T11:00:00Z",
      settings: { themeId: "meeting_note" },
      v2: { summary: { markdown: "# Review\n\nThe new onboarding flow is approved." } },
    },
  },
  transcription: {
    processingStatus: "completed",
    transcription: { segments: [{ id: "a", text: "Approved.", speaker: "SPEAKER_00" }] },
  },
  metadata: {},
  speakers: {},
};
const action = (id: string, title: string, recordingId: string) => ({
  id,
  title,
  recordingId,
  actionType: "create_reminder",
  createdAt: "2024-05-06T11:00:00Z",
  status: "TODO",
  metadata: { payload: { reminder: { title } } },
});

// A start on a busy machine is slow, and a restart slower: waits that follow one are long. Each
// test's own timeout exceeds the sum of its waits, so a slow step fails with its own name and
// never leaves a test body running on into the next test.
const START_MS = 60_000;
const AFTER_START_MS = 30_000;

describe("the recording page in the desktop app", () => {
  let fakes: Fakes;
  let profile: Profile;
  let driver: WebKitDriver | undefined;
  let page: Session;

  const text = () => page.execute<string>("return document.body.innerText");
  const hash = () => page.execute<string>("return location.hash");
  const clickButton = (label: string) =>
    page.execute(
      `const b = [...document.querySelectorAll("button")].find((b) => b.textContent.trim() === arguments[0]);
       if (!b) throw new Error("no button " + arguments[0]);
       b.click();`,
      label,
    );
  const open = async (id: string, timeoutMs?: number) => {
    await page.execute(`window.location.hash = arguments[0];`, `#/app/recordings/${id}`);
    await waitFor(
      () =>
        page.execute<boolean>(
          `return document.querySelector("[data-testid='recording-page']")?.dataset.recordingId === arguments[0] ||
             !!document.querySelector("[data-testid='recording-page-skeleton']")`,
          id,
        ),
      `the page of ${id}`,
      timeoutMs,
    );
  };
  const serverSummary = async () => {
    const details = (await (await fetch(`${fakes.origin}/__recording-details/${EDITED_ID}`)).json()) as typeof editedRecording;
    return details.summarizations["rp-edit-done"].v2.summary.markdown;
  };
  const detailReads = async (id: string) =>
    (await fakes.requests()).filter((r) => r.method === "GET" && r.path === `/api/v1/recordings/${id}`).length;

  // Every driver this file started: stopped at the end whatever a failed test left behind.
  const drivers: WebKitDriver[] = [];

  // Starts the app on the profile; signs in unless the kept session does.
  async function start(): Promise<void> {
    driver = await WebKitDriver.start(profile.env({ MURVEL_API_BASE_URL: fakes.origin }));
    drivers.push(driver);
    page = await driver.newSession(binary);
    await waitFor(
      () => page.execute<boolean>("return document.readyState === 'complete' && !!window.__SHELL__"),
      "the page",
      START_MS,
    );
    const where = await waitFor(async () => {
      if (["#/onboarding", "#/app"].includes(await hash())) return "signed in";
      const button = await page.execute<boolean>(
        `return [...document.querySelectorAll("button")].some((b) => b.textContent.trim() === "Continue with Google")`,
      );
      return button ? "signed out" : "";
    }, "the session", AFTER_START_MS);
    if (where === "signed out") await signInWithGoogle(page, profile, fakes, AFTER_START_MS);
    // The first page after a start waits for the session, the permission check and its code:
    // on a busy machine that takes a while, so tests start from a main page already shown.
    await showMainPage(page, AFTER_START_MS);
  }

  // A restart must find the first app gone, or the single-instance check hands the new start
  // to it; closing the session ends it, though not always at once on a busy machine.
  async function stop(): Promise<void> {
    const pid = findAppPid(profile);
    await page?.close().catch(() => undefined);
    driver?.stop();
    driver = undefined;
    if (pid === undefined) return;
    await waitFor(() => !isRunning(pid), "the app to quit", 30_000).catch(() => {
      process.kill(pid, "SIGTERM");
      return waitFor(() => !isRunning(pid), "the app to end");
    });
  }

  beforeAll(async () => {
    fakes = await startFakes(FAKES_PORT);
    profile = new Profile();
    const stand = (method: string, path: string, body: unknown) =>
      fetch(`${fakes.origin}${path}`, {
        method,
        headers: { "Content-Type": "application/json" },
        body: JSON.stringify(body),
      });
    await stand("POST", "/__recording-details", { id: EDITED_ID, details: editedRecording });
    await stand("POST", "/__recording-details", { id: HEADER_ID, details: headerRecording });
    await stand("PUT", "/__action-items", {
      groups: [
        {
          id: "g-header",
          subtasks: [
            action("act-mine", "Send the approved mock-ups", HEADER_ID),
            action("act-other", "Book the offsite venue", "rp-other"),
          ],
        },
      ],
    });
    await start();
  }, 180_000);

  afterAll(async () => {
    await stop();
    drivers.forEach((started) => started.stop());
    const left = profile && findAppPid(profile);
    if (left !== undefined) process.kill(left, "SIGKILL");
    profile?.remove();
    await fakes?.stop();
  }, 120_000);

  it("shows the placeholder while the server works, then the summary", async () => {
    await open("rp-processing");
    await waitFor(
      async () => (await text()).includes("Summarizing Your Recording Into Notes"),
      "the placeholder",
    );
    saveScreenshot("recording-placeholder", await page.screenshot());
    await waitFor(
      async () => (await text()).includes("The customer renews for a year."),
      "the finished summary",
      45_000,
    );
    saveScreenshot("recording-summary", await page.screenshot());
  });

  it("opens the generation dialog from the template label", async () => {
    await open("rp-completed");
    await waitFor(async () => (await text()).includes("Ship the recorder app in March"), "the summary");
    await waitFor(async () => (await text()).includes("Meeting note"), "the template label");
    await clickButton("Meeting note");
    await waitFor(async () => (await text()).includes("Select Summary Details"), "the dialog");
    expect(await text()).toContain("Regenerate summary");
    saveScreenshot("recording-generation-dialog", await page.screenshot());
    await page.execute(`document.querySelector("[role='dialog'] button[aria-label='Close']").click()`);
  });

  it("frames the recording: rail, label, calendar chip and its own actions", async () => {
    await open(HEADER_ID);
    await waitFor(async () => (await text()).includes("Design sync"), "the calendar chip");
    const header = await page.execute<{ current: string[]; rail: boolean; date: string }>(
      `const rail = document.querySelector("[data-testid='recording-nav-rail']");
       return {
         rail: !!rail && rail.getBoundingClientRect().width > 100,
         current: [...(rail?.querySelectorAll("a[aria-current='page']") ?? [])].map((a) => a.textContent.trim()),
         date: document.querySelector("[data-testid='recording-date-line']")?.innerText ?? "",
       };`,
    );
    expect(header.rail).toBe(true);
    expect(header.current).toEqual(["Home"]);
    expect(header.date).toContain("Design sync");
    expect(
      await page.execute<boolean>(`return !!document.querySelector("button[aria-label='Remove Design label']")`),
    ).toBe(true);
    expect(await text()).toContain("Murvel Disconnected");
    saveScreenshot("recording-header", await page.screenshot());

    await clickButton("Actions");
    await waitFor(async () => (await text()).includes("Send the approved mock-ups"), "its actions");
    expect(await text()).not.toContain("Book the offsite venue");
    const asked = (await fakes.requests()).filter(
      (r) => r.method === "GET" && r.path === "/api/v1/global-action-items/hierarchy",
    ) as Array<{ query?: string }>;
    expect(asked.at(-1)?.query).toContain(`recordingId=${HEADER_ID}`);
    saveScreenshot("recording-actions-tab", await page.screenshot());

    // The chat's overlay dims the page and the title bar above it.
    await clickButton("Summary");
    const dimmed = () =>
      page.execute<boolean>(`return !!document.querySelector("[data-testid='title-bar-dim']")`);
    expect(await dimmed()).toBe(false);
    const bar = await waitFor(
      () => page.findElement("[data-testid='chat-dock-bar'] textarea").catch(() => ""),
      "the chat bar",
    );
    await page.sendKeys(bar, "What was approved?");
    await page.execute(
      `const box = document.querySelector("[data-testid='chat-dock-bar'] textarea"); box.blur(); box.focus();`,
    );
    await waitFor(
      () => page.execute<boolean>(`return !!document.querySelector("[data-testid='chat-overlay']")`),
      "the chat overlay",
    );
    await waitFor(dimmed, "the dimmed title bar");
    saveScreenshot("recording-chat-overlay", await page.screenshot());
    await page.execute(
      `[...document.querySelectorAll("[data-testid='chat-overlay'] button")].find((b) => b.textContent.trim() === "Close chat").click()`,
    );
    await waitFor(async () => !(await dimmed()), "the title bar back");

    // Unlinking reaches the server and leaves the chip.
    await clickButton("Remove");
    await waitFor(
      async () =>
        ((await (await fetch(`${fakes.origin}/__recording-details/${HEADER_ID}`)).json()) as {
          recording: { calendarEventId: string | null };
        }).recording.calendarEventId === null,
      "the unlink on the server",
    );
    await waitFor(async () => !(await text()).includes("Design sync"), "the chip gone");
  }, 120_000);

  it("keeps a summary edit the server did not take through polls and a restart, and delivers it", async () => {
    await fakes.script(
      "PATCH /api/v1/summarize/rp-edit-done/markdown",
      Array.from({ length: 400 }, () => ({ drop: true })),
    );
    await open(EDITED_ID);
    await waitFor(async () => (await text()).includes("Summary history"), "the tabs");
    await clickButton("Summary history");
    await waitFor(async () => (await text()).includes("Summary versions"), "the versions dialog");
    saveScreenshot("recording-versions-dialog", await page.screenshot());
    await page.execute(
      `[...document.querySelectorAll("[role='dialog'] button")].find((b) => b.textContent.includes("Version 1")).click();`,
    );
    const editor = await waitFor(
      () => page.findElement("[contenteditable='true'][aria-label='Summary']").catch(() => ""),
      "the editor",
    );
    await page.sendKeys(editor, " Edited offline.");
    await waitFor(async () => (await text()).includes("Not synced"), "the unsynced mark");

    // Two polls answer the server's old text; the edit stays on screen and waits.
    const reads = await detailReads(EDITED_ID);
    await waitFor(async () => (await detailReads(EDITED_ID)) >= reads + 2, "two polls", 30_000);
    expect(await text()).toContain("Edited offline.");
    expect(await serverSummary()).not.toContain("Edited offline.");

    await stop();
    await start();
    await open(EDITED_ID, AFTER_START_MS);
    await waitFor(
      async () => (await text()).includes("Summary history"),
      "the tabs after the restart",
      AFTER_START_MS,
    );
    await clickButton("Summary history");
    await page.execute(
      `[...document.querySelectorAll("[role='dialog'] button")].find((b) => b.textContent.includes("Version 1")).click();`,
    );
    await waitFor(async () => (await text()).includes("Edited offline."), "the kept edit", AFTER_START_MS);
    expect(await serverSummary()).not.toContain("Edited offline.");

    // The route answers again: the next try delivers the text.
    await fakes.reset();
    await waitFor(async () => (await serverSummary()).includes("Edited offline."), "the edit on the server", 45_000);
    await waitFor(async () => !(await text()).includes("Not synced"), "the synced mark", AFTER_START_MS);
  }, 480_000);

  it("shows the local copy and the sync banner without the network", async () => {
    // Seen online first: the page shows a recording once its local copy is written.
    await open("rp-offline");
    await waitFor(async () => (await text()).includes("Ship the recorder app in March"), "the server copy");
    await fakes.script(
      "GET /api/v1/recordings/rp-offline",
      Array.from({ length: 20 }, () => ({ drop: true })),
    );
    // A fresh start has nothing in memory: only the local copy can show the recording.
    await stop();
    await start();
    await open("rp-offline", AFTER_START_MS);
    await waitFor(
      async () => (await text()).includes("Ship the recorder app in March"),
      "the local copy",
      AFTER_START_MS,
    );
    await waitFor(
      async () => (await page.execute<boolean>("return !!document.querySelector(\"[data-testid='sync-banner']\")")),
      "the sync banner",
      30_000,
    );
    saveScreenshot("recording-sync-banner", await page.screenshot());
  }, 300_000);
});
