import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { configure, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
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
});
