import { installFakeShell, type FakeShell } from "@shell/testing/fake-shell";
import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { AutoRecordNoticePage } from "./AutoRecordNoticePage";
import { RecordingPromptPage } from "./RecordingPromptPage";

let shell: FakeShell;

const sent = () =>
  shell.calls
    .filter((call) => call.cmd === "plugin:event|emit_to")
    .map((call) => call.args as { target: string; event: string; payload: unknown });
const commands = () => shell.calls.map((call) => call.cmd).filter((cmd) => !cmd.includes("|"));
// In slices: React renders between them, and each render may arm the next timer.
async function advance(ms: number) {
  for (let left = ms; left >= 0; left -= 50) {
    await act(() => vi.advanceTimersByTimeAsync(Math.min(50, left)));
    if (left === 0) break;
  }
}

function cardOf(testId: string, width = 340) {
  const card = screen.getByTestId(testId);
  card.getBoundingClientRect = () => ({ width }) as DOMRect;
  return card;
}

async function mountPrompt() {
  render(<RecordingPromptPage />);
  await advance(0);
}

const show = (payload: Record<string, unknown>) =>
  act(() => shell.deliver("notification-show", payload));

beforeEach(() => {
  vi.useFakeTimers();
  shell = installFakeShell({ label: "notification" });
});

afterEach(() => {
  shell.uninstall();
  vi.useRealTimers();
});

describe("the recording prompt", () => {
  it("says it is ready only once it listens, then counts down 15 s to a dismissal", async () => {
    await mountPrompt();
    expect(shell.log.slice(0, 3)).toEqual([
      "invoke plugin:event|listen",
      "on notification-show",
      "invoke plugin:event|emit_to",
    ]);
    expect(sent()[0]).toEqual({ target: "main", event: "notification-ui-ready", payload: {} });
    show({ title: "", message: "Zoom", appName: "Zoom", bundleId: "zoom" });
    expect(screen.getByText("Meeting detected")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: /Record$/ })).toBeInTheDocument();

    await advance(10_000);
    // A second prompt restarts the count and is the one later answers echo.
    show({ title: "", message: "", appName: "Example", bundleId: "com.example" });
    expect(screen.getByText("Conversation detected")).toBeInTheDocument();
    await advance(14_000);
    expect(sent().map((entry) => entry.event)).not.toContain("notification-dismissed");
    await advance(1_000);
    expect(sent().at(-1)).toEqual({
      target: "main",
      event: "notification-dismissed",
      payload: { appName: "Example", bundleId: "com.example" },
    });
    expect(commands()).not.toContain("close_notification_window");
    await advance(50);
    expect(commands()).toContain("close_notification_window");
  });

  it("in a window nobody showed, dismisses with empty names once after 15 s", async () => {
    await mountPrompt();
    await advance(30_000);
    const dismissals = sent().filter((entry) => entry.event === "notification-dismissed");
    expect(dismissals).toEqual([
      { target: "main", event: "notification-dismissed", payload: { appName: "", bundleId: "" } },
    ]);
  });

  it("starts with the prompt's names, and opening the app sends nothing", async () => {
    await mountPrompt();
    show({
      title: "Meeting detected",
      message: "Standup",
      actionLabel: "Start recording",
      appName: "Standup",
      bundleId: "zoom",
    });
    fireEvent.click(screen.getByRole("button", { name: /Start recording/ }));
    await advance(60);
    expect(sent().at(-1)).toMatchObject({
      event: "notification-start-recording",
      payload: { appName: "Standup", bundleId: "zoom" },
    });
    expect(commands()).toEqual(["close_notification_window"]);

    fireEvent.click(screen.getByText("Zoom"));
    await advance(299);
    expect(commands()).toEqual(["close_notification_window", "focus_main_window"]);
    await advance(1);
    expect(commands().at(-1)).toBe("close_notification_window");
    expect(sent().at(-1)?.event).toBe("notification-start-recording");
  });
});

describe("the swipe of either card", () => {
  const dismissed = () => sent().some((entry) => entry.event === "notification-dismissed");

  it.each([
    ["a 100 px drag on a 340 px card springs back", [100], false],
    ["a 130 px drag dismisses (threshold 119)", [130], true],
    ["a pull to the left moves 15 % and never dismisses", [-200], false],
  ])("%s", async (_, moves, dismisses) => {
    await mountPrompt();
    const card = cardOf("recording-prompt");
    fireEvent.pointerDown(card, { pointerId: 1, clientX: 500 });
    for (const dx of moves) fireEvent.pointerMove(card, { pointerId: 1, clientX: 500 + dx });
    if (moves[0]! < 0) expect(card.style.transform).toBe("translateX(-30px)");
    fireEvent.pointerUp(card, { pointerId: 1, clientX: 500 + moves.at(-1)! });
    await advance(200);
    expect(dismissed()).toBe(dismisses);
    expect(card.style.transform).toBe(dismisses ? "translateX(420px)" : "translateX(0px)");
  });

  it("a vertical wheel does nothing; a horizontal one decides 100 ms after its last event", async () => {
    await mountPrompt();
    const card = cardOf("recording-prompt");
    fireEvent.wheel(card, { deltaX: 5, deltaY: 40 });
    expect(card.style.transform).toBe("translateX(0px)");
    fireEvent.wheel(card, { deltaX: -70, deltaY: 0 });
    await advance(90);
    fireEvent.wheel(card, { deltaX: -70, deltaY: 0 });
    expect(card.style.transform).toBe("translateX(140px)");
    await advance(90);
    expect(dismissed()).toBe(false);
    await advance(30);
    expect(dismissed()).toBe(true);
  });

  it("on the notice, a click ending a drag opens nothing; a plain click opens and closes", async () => {
    render(<AutoRecordNoticePage />);
    await advance(0);
    const card = cardOf("auto-record-notice");
    const open = screen.getByRole("button", { name: "Open Murvel" });
    fireEvent.pointerDown(card, { pointerId: 1, clientX: 0 });
    fireEvent.pointerMove(card, { pointerId: 1, clientX: 100 });
    fireEvent.pointerUp(card, { pointerId: 1, clientX: 100 });
    fireEvent.click(open);
    await advance(200);
    expect(commands()).toEqual([]);

    fireEvent.pointerDown(card, { pointerId: 2, clientX: 0 });
    fireEvent.pointerUp(card, { pointerId: 2, clientX: 0 });
    fireEvent.click(open);
    await advance(300);
    expect(commands()).toEqual(["focus_main_window", "close_auto_record_popup"]);
  });
});

describe("the automatic-recording notice", () => {
  it.each([
    ["?platform=zoom", "Zoom"],
    ["", "Meeting"],
    ["?platform=google_meet&platformDisplayName=Google%20Meet", "Google Meet"],
  ])("with the query %j reads %s and asks to close after 5 s", async (query, subline) => {
    window.history.replaceState(null, "", `/auto-record-popup.html${query}`);
    render(<AutoRecordNoticePage />);
    expect(screen.getByText("Recording started")).toBeInTheDocument();
    expect(screen.getByText(subline)).toBeInTheDocument();
    await advance(4_999);
    expect(commands()).toEqual([]);
    await advance(1);
    expect(commands()).toEqual(["close_auto_record_popup"]);
  });
});
