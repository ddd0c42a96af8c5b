import { QueryClient, QueryClientProvider, useQuery } from "@tanstack/react-query";
import { act, configure, renderHook, waitFor } from "@testing-library/react";
import { useMemo, type ReactNode } from "react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { toastError, toastSuccess } from "../../../shared/lib/toasts";
import { fakeBackend } from "../../../testing/fake-backend";
import { normalizeTranscriptSegments } from "../../../shared/recording-content";
import { useSpeakerEditing } from "./useSpeakerEditing";
import { useTranscriptSegmentEdits } from "./useTranscriptSegmentEdits";

configure({ asyncUtilTimeout: 5_000 });
vi.mock("../../../shared/api/requester", async () => ({
  networkRequester: (await import("../../../testing/fake-backend")).fakeBackend.requester,
}));
vi.mock("../../../shared/lib/toasts", () => ({ toastError: vi.fn(), toastSuccess: vi.fn() }));
const disk = vi.hoisted(() => ({ copies: new Map<string, unknown>() }));
vi.mock("../../../shared/local-cache/local-cache", () => ({
  saveCachedRecordingDetail: async (id: string, details: unknown) =>
    void disk.copies.set(id, details),
}));

type Seg = Record<string, unknown>;
const seg = (id: string, text: string, label: string): Seg => ({
  id,
  text,
  speaker: label,
  speakerLabel: label,
  start: 1,
  end: 2,
});
const detailsWith = (segments: Seg[], speakers: Record<string, unknown> = {}) => ({
  recording: { id: "r1" },
  transcription: { transcription: { segments, text: "" } },
  speakers,
});
const KEY = ["recordingDetail", "r1"];
const SPEAKERS = "GET /api/v2/transcript-edit/r1/speakers";
const serverSpeakers = [
  { speakerId: "SPEAKER_00", label: "SPEAKER_00", name: "Ana", source: "seed" },
  { speakerId: "SPEAKER_01", label: "SPEAKER_01", name: "Bo", source: "seed" },
];

function deferred<T>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((done) => (resolve = done));
  return { promise, resolve };
}

function mount(segments: Seg[], speakers: Record<string, unknown> = {}) {
  const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  const details = detailsWith(segments, speakers);
  queryClient.setQueryData(KEY, details);
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={queryClient}>{children}</QueryClientProvider>
  );
  const hook = renderHook(
    () => {
      const cached = useQuery({
        queryKey: KEY,
        queryFn: async () =>
          (await fakeBackend.requester.get<ReturnType<typeof detailsWith>>("/api/v1/recordings/r1"))
            .data,
        staleTime: Infinity,
      });
      const body = cached.data?.transcription.transcription;
      const shown = useMemo(() => normalizeTranscriptSegments(body), [body]);
      return {
        shown,
        editing: useSpeakerEditing("r1", shown),
        edits: useTranscriptSegmentEdits("r1"),
      };
    },
    { wrapper },
  );
  const cachedSegments = () =>
    (queryClient.getQueryData(KEY) as ReturnType<typeof detailsWith>).transcription.transcription
      .segments;
  return { queryClient, details, cachedSegments, ...hook };
}

const sent = (route: string) =>
  fakeBackend.requests.filter((r) => `${r.method} ${r.path}` === route).map((r) => r.body);

beforeEach(() => {
  fakeBackend.reset();
  fakeBackend.on(SPEAKERS, { body: { speakers: serverSpeakers } });
  localStorage.clear();
  disk.copies.clear();
  vi.mocked(toastError).mockClear();
  vi.mocked(toastSuccess).mockClear();
  vi.spyOn(console, "error").mockImplementation(() => undefined);
  vi.spyOn(console, "warn").mockImplementation(() => undefined);
});

describe("edits address the server's positions, empty segments included", () => {
  const layouts: [string, Seg[], number][] = [
    [
      "an empty segment before",
      [seg("e", "", "SPEAKER_00"), seg("a", "A", "SPEAKER_00"), seg("b", "B", "SPEAKER_01")],
      2,
    ],
    [
      "an empty segment between",
      [seg("a", "A", "SPEAKER_00"), seg("e", "", "SPEAKER_01"), seg("b", "B", "SPEAKER_01")],
      2,
    ],
    [
      "an empty segment after",
      [seg("a", "A", "SPEAKER_00"), seg("b", "B", "SPEAKER_01"), seg("e", "", "SPEAKER_00")],
      1,
    ],
  ];

  it.each(layouts)(
    "with %s, B's edit, speaker change and split all name position %i",
    async (_name, raw, at) => {
      fakeBackend.on("POST /api/v1/transcript-edit/r1/batch", { body: {} });
      fakeBackend.on("POST /api/v1/transcript-edit/r1/segments/replace", { body: {} });
      const { result, cachedSegments } = mount(raw);
      await waitFor(() => expect(result.current.editing.speakers).toHaveLength(2));
      const b = result.current.shown.find((s) => s.text === "B")!;
      expect(b.rawIndex).toBe(at);

      await act(() => result.current.edits.editSegmentText(b.rawIndex!, "B2"));
      await act(() => result.current.editing.changeSpeakerForSegments([b.rawIndex!], "SPEAKER_00"));
      await act(() =>
        result.current.edits.splitSegment(b.rawIndex!, [
          { text: "B", speaker: "SPEAKER_00" },
          { text: "2", speaker: "UNKNOWN" },
        ]),
      );

      expect(sent("POST /api/v1/transcript-edit/r1/batch")).toEqual([
        { actions: [{ type: "edit_text", segmentIndex: at, text: "B2" }] },
        { actions: [{ type: "edit_speaker", segmentIndex: at, speakerId: "SPEAKER_00" }] },
      ]);
      expect(sent("POST /api/v1/transcript-edit/r1/segments/replace")).toEqual([
        {
          startIndex: at,
          endIndex: at,
          newSegments: [
            { text: "B", speaker: "SPEAKER_00" },
            { text: "2", speaker: "UNKNOWN" },
          ],
        },
      ]);
      // The cached list keeps the empty segment where it was and holds the parts at B's place.
      const expected = raw.map((s) => ({ ...s }));
      expected.splice(
        at,
        1,
        {
          id: "b-split-0",
          text: "B",
          start: 1,
          end: 2,
          speaker: "SPEAKER_00",
          speakerLabel: "SPEAKER_00",
        },
        {
          id: "b-split-1",
          text: "2",
          start: 1,
          end: 2,
          speaker: "UNKNOWN",
          speakerLabel: "UNKNOWN",
        },
      );
      expect(cachedSegments()).toEqual(expected);
    },
  );
});

describe("speaker changes show at once and are put back when the server refuses them", () => {
  const raw = [
    seg("a", "A", "SPEAKER_00"),
    seg("e", "", "SPEAKER_01"),
    seg("b", "B", "SPEAKER_01"),
    seg("c", "C", "SPEAKER_01"),
  ];
  type Editing = ReturnType<typeof useSpeakerEditing>;
  const cases: [string, string, (e: Editing) => Promise<unknown>, string][] = [
    [
      "create",
      "POST /api/v2/transcript-edit/r1/speaker",
      (e) => e.createSpeaker("Cy"),
      "Failed to create speaker",
    ],
    [
      "rename",
      "PUT /api/v2/transcript-edit/r1/speaker/SPEAKER_01/rename",
      (e) => e.renameSpeaker("SPEAKER_01", "Bob"),
      "Failed to rename speaker",
    ],
    [
      "delete",
      "DELETE /api/v2/transcript-edit/r1/speaker-by-label/SPEAKER_01",
      (e) => e.deleteSpeaker("SPEAKER_01"),
      "Failed to delete speaker",
    ],
    [
      "merge",
      "POST /api/v2/transcript-edit/r1/speakers/merge-by-label",
      (e) => e.mergeSpeakers("SPEAKER_00", ["SPEAKER_01"]),
      "Failed to merge speakers",
    ],
    [
      "change",
      "POST /api/v1/transcript-edit/r1/batch",
      (e) => e.changeSpeakerForSegments([2], "SPEAKER_00"),
      "Failed to update speaker",
    ],
    [
      "replace all",
      "PUT /api/v2/transcript-edit/r1/speaker/replace",
      (e) => e.replaceAllSegmentsOfSpeaker("SPEAKER_01", "SPEAKER_00"),
      "Failed to reassign segments",
    ],
  ];

  it.each(cases)(
    "%s: list, cached detail and local copy change first and come back, one toast",
    async (_name, route, run, failure) => {
      const answer = deferred<{ status: number; body: unknown }>();
      fakeBackend.on(route, () => answer.promise);
      const { result, queryClient, details } = mount(raw, {
        SPEAKER_00: { label: "SPEAKER_00", speakerProfile: { name: "Ana" } },
        SPEAKER_01: { label: "SPEAKER_01", speakerProfile: { name: "Bo" } },
      });
      await waitFor(() => expect(result.current.editing.speakers).toHaveLength(2));
      const listBefore = result.current.editing.speakers;
      let outcome!: Promise<unknown>;
      act(() => {
        outcome = run(result.current.editing);
      });
      await waitFor(() => expect(queryClient.getQueryData(KEY)).not.toEqual(details));
      expect(result.current.editing.speakers).not.toEqual(listBefore);
      expect(disk.copies.get("r1")).toEqual(queryClient.getQueryData(KEY));

      answer.resolve({ status: 500, body: { error: "down" } });
      await act(async () => void (await outcome));
      expect(await outcome).toBeFalsy();
      expect(result.current.editing.speakers).toEqual(listBefore);
      expect(queryClient.getQueryData(KEY)).toEqual(details);
      expect(disk.copies.get("r1")).toEqual(details);
      expect(vi.mocked(toastError).mock.calls).toEqual([[failure]]);
    },
  );

  it("a new speaker gets two different ids, both user-made", async () => {
    fakeBackend.on("POST /api/v2/transcript-edit/r1/speaker", (request) => ({
      body: { speaker: { ...(request.body as object), name: "Cy" } },
    }));
    const { result } = mount(raw);
    await waitFor(() => expect(result.current.editing.hasLoaded).toBe(true));
    await act(() => result.current.editing.createSpeaker("Cy"));
    const body = sent("POST /api/v2/transcript-edit/r1/speaker")[0] as Record<string, string>;
    expect(body.speakerId).toMatch(/^USER_SPEAKER_[0-9a-f-]{36}$/);
    expect(body.speakerLabel).toMatch(/^USER_SPEAKER_[0-9a-f-]{36}$/);
    expect(body.speakerId).not.toBe(body.speakerLabel);
  });

  it("deleting a speaker clears its segments' labels, the empty one included", async () => {
    fakeBackend.on("DELETE /api/v2/transcript-edit/r1/speaker-by-label/SPEAKER_01", { body: {} });
    const { result, cachedSegments } = mount(raw);
    await waitFor(() => expect(result.current.editing.hasLoaded).toBe(true));
    await act(() => result.current.editing.deleteSpeaker("SPEAKER_01"));
    expect(cachedSegments().map((s) => s.speakerLabel)).toEqual(["SPEAKER_00", "", "", ""]);
    expect(vi.mocked(toastSuccess)).toHaveBeenCalledWith("Speaker deleted");
  });
});

describe("one queue per recording", () => {
  const raw = [seg("a", "A", "SPEAKER_00"), seg("b", "B", "SPEAKER_01")];

  it("a change that fails after a later one was queued never undoes the later one", async () => {
    const first = deferred<{ status: number; body: unknown }>();
    let batches = 0;
    fakeBackend.on("POST /api/v1/transcript-edit/r1/batch", () => {
      batches += 1;
      return batches === 1 ? first.promise : { body: {} };
    });
    const { result, cachedSegments } = mount(raw);
    await waitFor(() => expect(result.current.editing.hasLoaded).toBe(true));
    let a!: Promise<boolean>;
    let b!: Promise<boolean>;
    act(() => {
      a = result.current.edits.editSegmentText(0, "A failed");
      b = result.current.editing.changeSpeakerForSegments([1], "SPEAKER_00");
    });
    await waitFor(() => expect(cachedSegments()[0]?.text).toBe("A failed"));
    // B waits for A's answer: one request in flight.
    expect(batches).toBe(1);
    first.resolve({ status: 500, body: {} });
    await act(async () => {
      expect(await a).toBe(false);
      expect(await b).toBe(true);
    });
    expect(cachedSegments().map((s) => [s.text, s.speakerLabel])).toEqual([
      ["A", "SPEAKER_00"],
      ["B", "SPEAKER_00"],
    ]);
  });

  it("a poll landing mid-change does not revert it; the detail is fetched once the queue drains", async () => {
    const answer = deferred<{ status: number; body: unknown }>();
    fakeBackend.on("POST /api/v1/transcript-edit/r1/batch", () => answer.promise);
    let serverSegments = raw;
    fakeBackend.on("GET /api/v1/recordings/r1", () => ({ body: detailsWith(serverSegments) }));
    const { result, queryClient, cachedSegments } = mount(raw);
    await waitFor(() => expect(result.current.editing.hasLoaded).toBe(true));
    let change!: Promise<boolean>;
    act(() => {
      change = result.current.edits.editSegmentText(1, "B edited");
    });
    await waitFor(() => expect(cachedSegments()[1]?.text).toBe("B edited"));
    await act(() => queryClient.refetchQueries({ queryKey: KEY }).catch(() => undefined));
    expect(cachedSegments()[1]?.text).toBe("B edited");

    serverSegments = [raw[0]!, { ...raw[1]!, text: "B edited" }];
    answer.resolve({ status: 200, body: {} });
    await act(async () => void (await change));
    await waitFor(() => expect(fakeBackend.count("GET /api/v1/recordings/r1")).toBeGreaterThan(0));
    expect(cachedSegments()[1]?.text).toBe("B edited");
  });
});

describe("the stored list", () => {
  it("shows at once, and the server's list replaces it; the server's names win in the detail", async () => {
    localStorage.setItem(
      "murvel:speakers:r1",
      JSON.stringify([
        { speakerId: "SPEAKER_00", label: "SPEAKER_00", name: "Old Ana", source: "seed" },
      ]),
    );
    const server = deferred<{ body: unknown }>();
    fakeBackend.on(SPEAKERS, () => server.promise);
    const serverMap = { SPEAKER_00: { label: "SPEAKER_00", speakerProfile: { name: "Ana" } } };
    const { result, queryClient } = mount([seg("a", "A", "SPEAKER_00")], serverMap);
    expect(result.current.editing.speakers.map((s) => [s.name, s.segmentCount])).toEqual([
      ["Old Ana", 1],
    ]);
    expect(result.current.editing.hasLoaded).toBe(true);
    expect((queryClient.getQueryData(KEY) as { speakers: unknown }).speakers).toEqual(serverMap);

    server.resolve({ body: { speakers: [serverSpeakers[0]] } });
    await waitFor(() => expect(result.current.editing.speakers[0]?.name).toBe("Ana"));
    expect(JSON.parse(localStorage.getItem("murvel:speakers:r1")!)[0].name).toBe("Ana");
    expect(fakeBackend.count(SPEAKERS)).toBe(1);
  });

  it("a failed forced load says so", async () => {
    const { result } = mount([seg("a", "A", "SPEAKER_00")]);
    await waitFor(() => expect(result.current.editing.hasLoaded).toBe(true));
    fakeBackend.on(SPEAKERS, { status: 500, body: {} });
    await act(() => result.current.editing.loadSpeakers({ force: true }));
    expect(result.current.editing.error).toBe("Failed to load speakers");
    expect(vi.mocked(toastError)).toHaveBeenCalledWith("Failed to load speakers");
  });
});
