import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { configure, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { fakeBackend } from "../../../../testing/fake-backend";
import { AuthContext, type AuthContextValue } from "../../../auth";
import { buildSpeakerDisplayMap } from "../../../speakers";
import { normalizeTranscriptSegments } from "../../../summaries";
import { TranscriptView } from "./TranscriptView";

configure({ asyncUtilTimeout: 5_000 });
vi.mock("../../../../shared/api/requester", async () => ({
  networkRequester: (await import("../../../../testing/fake-backend")).fakeBackend.requester,
}));
vi.mock("../../../../shared/local-cache/local-cache", () => ({
  saveCachedRecordingDetail: async () => undefined,
  loadCachedRecordings: async () => [],
}));

const auth = { user: { uid: "u1" } } as unknown as AuthContextValue;
const speakers = {
  SPEAKER_00: { label: "SPEAKER_00", speakerProfile: { name: "Ana" } },
  SPEAKER_01: { label: "SPEAKER_01", speakerProfile: { name: "Bo" } },
};
const HOSTILE = '<img src="x" onerror="window.__transcriptXss = 1">';

function show(texts: [string, string][], props: { readOnly?: boolean } = {}) {
  const raw = texts.map(([label, text], i) => ({
    id: `s${i}`,
    text,
    speaker: label,
    speakerLabel: label,
    start: i * 5,
  }));
  const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  queryClient.setQueryData(["recordingDetail", "r1"], {
    transcription: { transcription: { segments: raw } },
    speakers,
  });
  render(
    <QueryClientProvider client={queryClient}>
      <AuthContext.Provider value={auth}>
        <TranscriptView
          recordingId="r1"
          segments={normalizeTranscriptSegments({ segments: raw })}
          speakerNames={buildSpeakerDisplayMap(speakers)}
          transcriptState="ready"
          isGlobalProcessing={false}
          {...props}
        />
      </AuthContext.Provider>
    </QueryClientProvider>,
  );
  return queryClient;
}

beforeEach(() => {
  fakeBackend.reset();
  fakeBackend.on("GET /api/v2/transcript-edit/r1/speakers", {
    body: {
      speakers: [
        { speakerId: "SPEAKER_00", label: "SPEAKER_00", name: "Ana", source: "seed" },
        { speakerId: "SPEAKER_01", label: "SPEAKER_01", name: "Bo", source: "seed" },
      ],
    },
  });
  fakeBackend.on("GET /api/v1/speakers/user/u1/with-recordings", { body: [] });
  localStorage.clear();
  vi.spyOn(console, "error").mockImplementation(() => undefined);
});

describe("TranscriptView", () => {
  it("read-only: copies, but offers no editing, no speaker buttons and no select mode; markup stays text", () => {
    show(
      [
        ["SPEAKER_00", "Hello"],
        ["SPEAKER_01", HOSTILE],
      ],
      { readOnly: true },
    );
    expect(screen.getByRole("button", { name: /Copy All/ })).toBeInTheDocument();
    expect(screen.queryByRole("textbox")).toBeNull();
    expect(screen.queryByRole("button", { name: "Ana" })).toBeNull();
    expect(screen.queryByText("Select segments")).toBeNull();
    expect(screen.getByText(HOSTILE)).toBeInTheDocument();
    expect(document.querySelector("img")).toBeNull();
    expect(fakeBackend.requests).toEqual([]);
  });

  it("saves a changed segment under its position in the server's list", async () => {
    fakeBackend.on("POST /api/v1/transcript-edit/r1/batch", { body: {} });
    show([
      ["SPEAKER_00", "A"],
      ["SPEAKER_01", ""],
      ["SPEAKER_01", "B"],
    ]);
    const b = screen.getAllByRole("textbox")[1]!;
    fireEvent.focus(b);
    b.textContent = "  B changed ";
    fireEvent.input(b);
    fireEvent.blur(b);
    await waitFor(() =>
      expect(fakeBackend.requests.find((r) => r.path.endsWith("/batch"))?.body).toEqual({
        actions: [{ type: "edit_text", segmentIndex: 2, text: "B changed" }],
      }),
    );
  });

  it("changing 2 of a speaker's 10 segments asks about all 10, and all moves them", async () => {
    fakeBackend.on("PUT /api/v2/transcript-edit/r1/speaker/replace", { body: {} });
    show([
      ["SPEAKER_00", "Intro"],
      ...Array.from({ length: 10 }, (_, i): [string, string] => ["SPEAKER_01", `Line ${i}`]),
    ]);
    fireEvent.click(screen.getByText("Select segments"));
    fireEvent.click(screen.getByLabelText("Select segment 1"));
    fireEvent.click(screen.getByLabelText("Select segment 2"));
    expect(screen.getByText("2 selected")).toBeInTheDocument();
    fireEvent.click(screen.getByText("Change speaker"));

    const assign = await screen.findByRole("dialog", { name: "Change speakers" });
    expect(within(assign).getByText("Apply to 2 segments")).toBeInTheDocument();
    fireEvent.click(await within(assign).findByText("Ana"));

    const prompt = await screen.findByRole("dialog", { name: "Reassign Speaker" });
    expect(within(prompt).getByText("All segments of Bo (10)")).toBeInTheDocument();
    expect(within(prompt).getByText("This segment only (2)")).toBeInTheDocument();
    fireEvent.click(await within(prompt).findByText("Update"));
    await waitFor(() =>
      expect(fakeBackend.requests.find((r) => r.path.endsWith("/speaker/replace"))?.body).toEqual({
        oldSpeakerId: "SPEAKER_01",
        newSpeakerId: "SPEAKER_00",
      }),
    );
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(screen.queryByText("Done selecting")).toBeNull();
  });

  it("a speaker with only the selected segment changes at once, without the prompt", async () => {
    fakeBackend.on("POST /api/v1/transcript-edit/r1/batch", { body: {} });
    show([
      ["SPEAKER_00", "A"],
      ["SPEAKER_01", "B"],
    ]);
    fireEvent.click(screen.getByRole("button", { name: "Bo" }));
    const assign = await screen.findByRole("dialog", { name: "Change speaker" });
    fireEvent.click(await within(assign).findByText("Ana"));
    await waitFor(() =>
      expect(fakeBackend.requests.find((r) => r.path.endsWith("/batch"))?.body).toEqual({
        actions: [{ type: "edit_speaker", segmentIndex: 1, speakerId: "SPEAKER_00" }],
      }),
    );
    expect(screen.queryByRole("dialog", { name: "Reassign Speaker" })).toBeNull();
  });

  describe("a two-hour transcript", () => {
    const long = () =>
      Array.from({ length: 1500 }, (_, i): [string, string] => [
        i % 2 ? "SPEAKER_01" : "SPEAKER_00",
        `Line ${i}`,
      ]);
    const rows = () => document.querySelectorAll("[data-testid=transcript-segment]");
    const scrollWindowTo = (y: number) => {
      Object.defineProperty(window, "scrollY", { value: y, configurable: true });
      fireEvent.scroll(window);
    };

    // jsdom lays nothing out: the page is given a two-hour transcript's height, the list moves
    // up as the window scrolls, and the window moves when the list moves it (to keep rows in
    // place while they are measured).
    beforeEach(() => {
      vi.spyOn(document.documentElement, "scrollHeight", "get").mockReturnValue(72 * 1500);
      const rect = HTMLElement.prototype.getBoundingClientRect;
      vi.spyOn(HTMLElement.prototype, "getBoundingClientRect").mockImplementation(function (
        this: HTMLElement,
      ) {
        return this.tagName === "UL"
          ? new DOMRect(0, -window.scrollY, 800, 72 * 1500)
          : rect.call(this);
      });
      vi.spyOn(window, "scrollTo").mockImplementation(((options: ScrollToOptions) =>
        scrollWindowTo(options.top ?? window.scrollY)) as typeof window.scrollTo);
    });
    afterEach(() => scrollWindowTo(0));

    it("keeps only the rows near the window in the page, and copies the selection's off-screen segments", async () => {
      const writeText = vi.fn(async () => undefined);
      Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
      show(long());
      expect(screen.getByText("1500 segments")).toBeInTheDocument();
      expect(rows().length).toBeGreaterThan(0);
      expect(rows().length).toBeLessThan(60);
      expect(rows()[0]).toHaveAttribute("aria-setsize", "1500");

      fireEvent.click(screen.getByText("Select segments"));
      fireEvent.click(screen.getByText("Select all"));
      expect(screen.getByText("1500 selected")).toBeInTheDocument();
      fireEvent.click(screen.getByLabelText("Select segment 0"));
      fireEvent.click(screen.getByText("Copy"));
      await waitFor(() => expect(writeText).toHaveBeenCalledTimes(1));
      const copied = (writeText.mock.calls[0] as unknown as [string])[0];
      expect(copied).not.toContain("Line 0\n");
      expect(copied).toContain("Bo\nLine 1\n");
      expect(copied.endsWith("Bo\nLine 1499")).toBe(true);

      scrollWindowTo(72 * 1400);
      await waitFor(() => expect(screen.getByText("Line 1405")).toBeInTheDocument());
      expect(screen.queryByText("Line 3")).toBeNull();
      expect(screen.getByLabelText("Select segment 1405")).toBeChecked();
    });

    it("keeps every row a text selection covers in the page, so copying it copies them all", async () => {
      show(long(), { readOnly: true });
      const text = (line: number) => screen.getByText(`Line ${line}`).firstChild!;
      const selection = document.getSelection()!;
      selection.setBaseAndExtent(text(1), 2, text(3), 2);
      fireEvent(document, new Event("selectionchange"));

      scrollWindowTo(72 * 200);
      await waitFor(() => expect(screen.getByText("Line 205")).toBeInTheDocument());
      expect(screen.getByText("Line 2")).toBeInTheDocument();
      selection.extend(text(205), 4);
      fireEvent(document, new Event("selectionchange"));
      await waitFor(() => expect(screen.getByText("Line 100")).toBeInTheDocument());
      expect(selection.toString()).toContain("Line 100");
      expect(selection.toString()).toContain("Line 204");

      selection.removeAllRanges();
      fireEvent(document, new Event("selectionchange"));
      await waitFor(() => expect(screen.queryByText("Line 100")).toBeNull());
    });

    it("keeps the segment being edited in the page while it is scrolled away, and saves it", async () => {
      fakeBackend.on("POST /api/v1/transcript-edit/r1/batch", { body: {} });
      show(long());
      const first = screen.getAllByRole("textbox")[1]!;
      first.focus();
      fireEvent.focus(first);
      first.textContent = "Line 1, edited";
      fireEvent.input(first);

      scrollWindowTo(72 * 1000);
      await waitFor(() => expect(screen.getByText("Line 1005")).toBeInTheDocument());
      expect(first.isConnected).toBe(true);
      expect(document.activeElement).toBe(first);
      expect(screen.queryByText("Line 5")).toBeNull();

      fireEvent.blur(first);
      await waitFor(() =>
        expect(fakeBackend.requests.find((r) => r.path.endsWith("/batch"))?.body).toEqual({
          actions: [{ type: "edit_text", segmentIndex: 1, text: "Line 1, edited" }],
        }),
      );
    });
  });
});
