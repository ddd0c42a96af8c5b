import { installFakeShell, type FakeShell } from "@shell/testing/fake-shell";
import { act, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, vi } from "vitest";
import { RecordingPromptPage } from "./RecordingPromptPage";

// The prompt and notice cards as their own windows see them: a fake shell labelled
// "notification" and fake timers, shared by the cards' tests.

export let shell: FakeShell;

/** Installs the window's shell and fake timers around each test of the calling file. */
export function installCardWindow(): void {
  beforeEach(() => {
    vi.useFakeTimers();
    shell = installFakeShell({ label: "notification" });
  });

  afterEach(() => {
    shell.uninstall();
    vi.useRealTimers();
  });
}

export const sent = () =>
  shell.calls
    .filter((call) => call.cmd === "plugin:event|emit_to")
    .map((call) => call.args as { target: string; event: string; payload: unknown });
export const commands = () =>
  shell.calls.map((call) => call.cmd).filter((cmd) => !cmd.includes("|"));

// In slices: React renders between them, and each render may arm the next timer.
export async function advance(ms: number) {
  for (let left = ms; left >= 0; left -= 50) {
    await act(() => vi.advanceTimersByTimeAsync(Math.min(50, left)));
    if (left === 0) break;
  }
}

export function cardOf(testId: string, width = 340) {
  const card = screen.getByTestId(testId);
  card.getBoundingClientRect = () => ({ width }) as DOMRect;
  return card;
}

export async function mountPrompt() {
  render(<RecordingPromptPage />);
  await advance(0);
}

export const show = (payload: Record<string, unknown>) =>
  act(() => shell.deliver("notification-show", payload));
