import "fake-indexeddb/auto";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { CalendarEvent } from "./calendar-event";
import type { Recording } from "../types/recording";
import { installSqliteShell, type SqliteShell } from "../../testing/sqlite-shell";
import { BROWSER_DATABASE } from "./browser-cache";
import {
  appendCachedRecordings,
  clearCachedRecordings,
  deleteCachedRecording,
  deleteCachedRecordingDetail,
  loadCachedMeetings,
  loadCachedRecordingDetail,
  loadCachedRecordings,
  replaceCachedRecordings,
  saveCachedRecordingDetail,
} from "./local-cache";

// The same facade calls run against both places the cache lives.
interface Backend {
  setUp(): void;
  tearDown(): Promise<void>;
  seedMeetings(events: CalendarEvent[]): Promise<void>;
}

let sqlite: SqliteShell | undefined;

const desktop: Backend = {
  setUp: () => (sqlite = installSqliteShell()),
  tearDown: async () => sqlite?.shell.uninstall(),
  async seedMeetings(events) {
    for (const event of events) {
      sqlite?.db.executeNow(
        "INSERT INTO meetings (id, summary, start_time, end_time) VALUES ($1, $2, $3, $4)",
        [event.id, event.summary, event.startTime || null, event.endTime || null],
      );
    }
  },
};

function request<T>(req: IDBRequest<T>): Promise<T> {
  return new Promise((resolve, reject) => {
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
}

const browser: Backend = {
  setUp: () => undefined,
  async tearDown() {
    await request(indexedDB.deleteDatabase(BROWSER_DATABASE));
  },
  async seedMeetings(events) {
    await loadCachedMeetings(); // creates the stores
    const db = await request(indexedDB.open(BROWSER_DATABASE, 1));
    const tx = db.transaction("meetings", "readwrite");
    events.forEach((event) => tx.objectStore("meetings").put(event));
    await new Promise((resolve) => (tx.oncomplete = resolve));
    db.close();
  },
};

const recording = (id: string, fields: Partial<Recording> = {}): Recording => ({
  id,
  title: `Recording ${id}`,
  description: null,
  createdAt: "2024-01-01T00:00:00Z",
  duration: 60,
  folder: null,
  gradientData: { colors: ["#123456", "#abcdef"] },
  summarization: null,
  hasSummarization: false,
  ...fields,
});

const meeting = (id: string, startTime: string): CalendarEvent => ({
  id,
  summary: `Meeting ${id}`,
  description: null,
  location: null,
  startTime,
  endTime: "",
  meetingLink: null,
  calendarId: null,
  eventId: null,
  provider: null,
  attendeeCount: null,
  metadata: null,
  classification: null,
  recording: null,
  createdAt: null,
  updatedAt: null,
});

const ids = (list: { id: string }[]) => list.map((item) => item.id);

describe.each<[string, Backend]>([
  ["desktop (murvel.db)", desktop],
  ["browser (IndexedDB)", browser],
])("the local cache in %s", (mode, backend) => {
  beforeEach(() => {
    vi.spyOn(console, "info").mockImplementation(() => undefined);
    backend.setUp();
  });
  afterEach(() => backend.tearDown());

  it("lists recordings newest first by recordingAt, else createdAt, ties by id", async () => {
    await appendCachedRecordings([
      recording("d", { recordingAt: "2024-05-02T10:00:00Z" }),
      recording("b", { recordingAt: "2024-05-03T10:00:00Z" }),
      recording("a", { recordingAt: "2024-05-02T10:00:00Z" }),
      recording("c", { createdAt: "2024-05-02T12:00:00Z" }),
    ]);
    expect(ids(await loadCachedRecordings())).toEqual(["b", "c", "a", "d"]);
  });

  it("gives back a recording as it was stored", async () => {
    const stored = recording("r1", {
      description: "Weekly sync",
      recordingAt: "2024-05-01T09:00:00Z",
      folder: { id: "f1", name: "Team" },
      summarization: { summary: { markdown: "# Done" } },
      hasSummarization: true,
    });
    await replaceCachedRecordings([stored], { replace: true });
    expect(await loadCachedRecordings()).toStrictEqual([stored]);
  });

  it("appending adds new recordings and overwrites ones with the same id", async () => {
    await appendCachedRecordings([recording("a", { title: "old" }), recording("b")]);
    await appendCachedRecordings([recording("a", { title: "new" }), recording("c")]);
    const cached = await loadCachedRecordings();
    expect(ids(cached).sort()).toEqual(["a", "b", "c"]);
    expect(cached.find((item) => item.id === "a")?.title).toBe("new");
  });

  // Desktop always replaces the table; the browser store only empties itself when asked.
  it.each<[string, Recording[], { replace?: boolean }, Record<string, string[]>]>([
    ["with replace", [recording("c")], { replace: true }, { desktop: ["c"], browser: ["c"] }],
    ["without replace", [recording("c")], {}, { desktop: ["c"], browser: ["a", "b", "c"] }],
    ["an empty list without replace", [], {}, { desktop: [], browser: ["a", "b"] }],
    ["an empty list with replace", [], { replace: true }, { desktop: [], browser: [] }],
  ])("replacing %s", async (_, list, options, expected) => {
    await replaceCachedRecordings([recording("a"), recording("b")], { replace: true });
    await replaceCachedRecordings(list, options);
    const key = mode.startsWith("desktop") ? "desktop" : "browser";
    expect(ids(await loadCachedRecordings()).sort()).toEqual(expected[key]);
  });

  it("keeps, replaces and deletes recording details", async () => {
    expect(await loadCachedRecordingDetail("r1")).toBeNull();
    await saveCachedRecordingDetail("r1", { id: "r1", transcript: { segments: [] } });
    await saveCachedRecordingDetail("r1", { id: "r1", transcript: { segments: [{ text: "hi" }] } });
    await saveCachedRecordingDetail("r2", { id: "r2" });

    expect(await loadCachedRecordingDetail("r1")).toEqual({
      id: "r1",
      transcript: { segments: [{ text: "hi" }] },
    });
    await deleteCachedRecordingDetail("r1");
    expect(await loadCachedRecordingDetail("r1")).toBeNull();
    expect(await loadCachedRecordingDetail("r2")).toEqual({ id: "r2" });
  });

  it("deleting a recording removes it; its details stay only on the desktop", async () => {
    await appendCachedRecordings([recording("a"), recording("b")]);
    await saveCachedRecordingDetail("a", { id: "a" });

    await deleteCachedRecording("a");

    expect(ids(await loadCachedRecordings())).toEqual(["b"]);
    const detail = await loadCachedRecordingDetail("a");
    expect(detail).toEqual(mode.startsWith("desktop") ? { id: "a" } : null);
  });

  it("lists meetings newest first by start time, ties by id, undated last", async () => {
    await backend.seedMeetings([
      meeting("m4", ""),
      meeting("m1", "2024-05-01T10:00:00Z"),
      meeting("m3", "2024-06-01T10:00:00Z"),
      meeting("m2", "2024-06-01T10:00:00Z"),
    ]);
    const meetings = await loadCachedMeetings();
    expect(ids(meetings)).toEqual(["m2", "m3", "m1", "m4"]);
    expect(meetings[0]).toStrictEqual(meeting("m2", "2024-06-01T10:00:00Z"));
  });

  it("clearing empties the browser stores and leaves the desktop tables alone", async () => {
    await appendCachedRecordings([recording("a")]);
    await saveCachedRecordingDetail("a", { id: "a" });
    await backend.seedMeetings([meeting("m1", "2024-05-01T10:00:00Z")]);

    await clearCachedRecordings();

    const kept = mode.startsWith("desktop");
    expect(ids(await loadCachedRecordings())).toEqual(kept ? ["a"] : []);
    expect(await loadCachedRecordingDetail("a")).toEqual(kept ? { id: "a" } : null);
    expect(ids(await loadCachedMeetings())).toEqual(kept ? ["m1"] : []);
  });
});
