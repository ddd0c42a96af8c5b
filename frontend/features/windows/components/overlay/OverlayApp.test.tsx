import { installFakeShell, type FakeShell } from "@shell/testing/fake-shell";
import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { RecordingStateUpdate } from "../../../recording";
import { OverlayApp } from "./OverlayApp";

let shell: FakeShell;
let failShow = false;

const sent = () =>
  shell.calls
    .filter((call) => call.cmd === "plugin:event|emit_to")
    .map((call) => (call.args as { event: string }).event);
const commands = () => shell.calls.map((call) => call.cmd).filter((cmd) => !cmd.includes("|"));
const settle = () => act(() => new Promise((done) => setTimeout(done, 0)));

async function push(update: Partial<RecordingStateUpdate>) {
  act(() =>
    shell.deliver("recording-state-update", {
      status: "recording",
      duration: 0,
      segments: [],
      ...update,
    }),
  );
  await settle();
}

async function mount() {
  render(<OverlayApp />);
  await settle();
}

beforeEach(() => {
  vi.spyOn(console, "info").mockImplementation(() => undefined);
  failShow = false;
  shell = installFakeShell({
    label: "overlay",
    handle: (cmd) => {
      if (cmd === "show_overlay_window" && failShow) throw "window gone";
      return null;
    },
  });
  Element.prototype.scrollTo = vi.fn();
});

afterEach(() => shell.uninstall());

describe("the overlay page", () => {
  it("draws nothing until the first update, then stays interactive, shows itself and says so", async () => {
    const view = render(<OverlayApp />);
    await settle();
    expect(sent()).toEqual(["overlay-ready"]);
    expect(view.container).toBeEmptyDOMElement();
    await push({});
    expect(screen.getByTestId("overlay-pill")).toBeInTheDocument();
    expect(shell.calls.find((call) => call.cmd === "set_overlay_ignore_cursor")?.args).toEqual({
      ignore: false,
    });
    expect(commands()).toEqual(["set_overlay_ignore_cursor", "show_overlay_window"]);
    expect(sent()).toEqual(["overlay-ready", "overlay-shown"]);
    // Later updates do not show the window again.
    await push({ duration: 3 });
    expect(commands()).toEqual(["set_overlay_ignore_cursor", "show_overlay_window"]);
  });

  it("does not report itself shown when showing failed", async () => {
    failShow = true;
    await mount();
    await push({});
    expect(sent()).toEqual(["overlay-ready"]);
  });

  it.each([
    ["recording", "Pause", "overlay-pause-recording"],
    ["paused", "Resume", "overlay-resume-recording"],
  ] as const)("while %s its %s button asks for %s", async (status, label, event) => {
    await mount();
    await push({ status });
    expect(screen.getByTestId("overlay-waveform").dataset.paused).toBe(String(status === "paused"));
    fireEvent.click(screen.getByRole("button", { name: label }));
    await settle();
    expect(sent().at(-1)).toBe(event);
  });

  it("stop asks the main window, then closes its own window even with nobody listening", async () => {
    await mount();
    await push({});
    fireEvent.click(screen.getByRole("button", { name: "Stop" }));
    await settle();
    expect(sent().at(-1)).toBe("overlay-stop-recording");
    expect(commands().at(-1)).toBe("close_overlay_window");
  });

  it("shows the live transcript with its speakers, and an empty state without segments", async () => {
    await mount();
    await push({});
    fireEvent.click(screen.getByRole("button", { name: "Show transcript" }));
    const panel = screen.getByTestId("overlay-transcript");
    expect(panel).toHaveAttribute("aria-hidden", "false");
    expect(within(panel).getByText("No transcription available yet!")).toBeInTheDocument();
    expect(within(panel).queryByRole("button", { name: "Scroll to bottom" })).toBeNull();

    await push({
      segments: [
        { id: "1", source: "input", speaker: "Speaker 2", text: "hello" },
        { id: "2", source: "output", speaker: "", text: "hi there" },
        { id: "3", source: "output", speaker: "Speaker 2", text: "how are you" },
      ] as RecordingStateUpdate["segments"],
    });
    const entries = within(panel).getAllByTestId("overlay-segment");
    expect(entries.map((entry) => entry.textContent)).toEqual([
      "Youhello",
      "Speaker 2hi there",
      "Speaker 2how are you",
    ]);
    fireEvent.click(within(panel).getByRole("button", { name: "Hide transcript" }));
    expect(panel).toHaveAttribute("aria-hidden", "true");
  });

  it("follows new segments until the user scrolls up, and the button brings it back", async () => {
    await mount();
    await push({});
    fireEvent.click(screen.getByRole("button", { name: "Show transcript" }));
    const scroller = screen.getByTestId("overlay-transcript-scroll");
    const scrollTo = vi.mocked(Element.prototype.scrollTo);
    const segment = (id: string, text = id) => ({ id, source: "output", speaker: "A", text });
    await push({ segments: [segment("1")] as RecordingStateUpdate["segments"] });
    expect(scrollTo).toHaveBeenCalledTimes(1);
    // A segment whose text grows does not scroll.
    await push({ segments: [segment("1", "1 more")] as RecordingStateUpdate["segments"] });
    expect(scrollTo).toHaveBeenCalledTimes(1);

    Object.defineProperties(scroller, {
      scrollHeight: { value: 900, configurable: true },
      clientHeight: { value: 320, configurable: true },
    });
    scroller.scrollTop = 100;
    fireEvent.scroll(scroller);
    await push({ segments: [segment("1"), segment("2")] as RecordingStateUpdate["segments"] });
    expect(scrollTo).toHaveBeenCalledTimes(1);

    fireEvent.click(screen.getByRole("button", { name: "Scroll to bottom" }));
    expect(scrollTo).toHaveBeenCalledTimes(2);
    expect(screen.queryByRole("button", { name: "Scroll to bottom" })).toBeNull();
    await push({
      segments: [segment("1"), segment("2"), segment("3")] as RecordingStateUpdate["segments"],
    });
    expect(scrollTo).toHaveBeenCalledTimes(3);
  });
});
