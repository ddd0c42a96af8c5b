import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { Recording } from "../types/recording";
import { installSqliteShell, type SqliteShell } from "../../testing/sqlite-shell";
import {
  appendCachedRecordings,
  loadCachedRecordingDetail,
  loadCachedRecordings,
  replaceCachedRecordings,
} from "./local-cache";

// What only the desktop cache does: its rows, its JSON columns and its transaction.
let sqlite: SqliteShell;

function install(options: Parameters<typeof installSqliteShell>[0] = {}) {
  sqlite?.shell.uninstall();
  sqlite = installSqliteShell(options);
}

beforeEach(() => {
  vi.spyOn(console, "info").mockImplementation(() => undefined);
  install();
});
afterEach(() => {
  sqlite.shell.uninstall();
  vi.useRealTimers();
});

const recording = (id: string, fields: Partial<Recording> = {}): Recording => ({
  id,
  title: id,
  hasSummarization: false,
  ...fields,
});

const cachedIds = async () => (await loadCachedRecordings()).map((item) => item.id);

describe("the desktop recordings cache", () => {
  it("reads null columns as absent fields and broken JSON as null", async () => {
    sqlite.db.executeNow(
      `INSERT INTO recordings (id, title, description, recording_at, created_at, duration,
         folder_data, gradient_data, summarization_data, has_summarization)
       VALUES ('r1', NULL, NULL, NULL, '2024-01-01', NULL, '', '{oops', 'null', 1)`,
    );
    expect(await loadCachedRecordings()).toStrictEqual([
      {
        id: "r1",
        createdAt: "2024-01-01",
        folder: null,
        gradientData: null,
        summarization: null,
        hasSummarization: true,
      },
    ]);
  });

  it("writes every cached column with the time of the write and leaves the rest out", async () => {
    vi.useFakeTimers({ now: new Date("2030-01-01T00:00:10Z"), toFake: ["Date"] });
    await appendCachedRecordings([
      recording("r1", {
        description: undefined,
        duration: 90,
        folder: { id: "f" },
        tags: [{ id: "t", name: "label" }],
        speakerCount: 2,
        calendarEventId: "c",
        hasSummarization: true,
      }),
    ]);
    expect(sqlite.db.selectNow("SELECT * FROM recordings")).toEqual([
      {
        id: "r1",
        title: "r1",
        description: null,
        recording_at: null,
        created_at: null,
        duration: 90,
        folder_data: '{"id":"f"}',
        gradient_data: null,
        summarization_data: null,
        updated_at: 1893456010,
        has_summarization: 1,
      },
    ]);
  });

  it("a replace that fails half-way leaves the previous cache whole", async () => {
    install({ fail: (query, values) => query.startsWith("INSERT") && values[0] === "boom" });
    await replaceCachedRecordings([recording("a"), recording("b")]);

    await expect(
      replaceCachedRecordings([recording("c"), recording("boom"), recording("d")]),
    ).rejects.toBe("injected failure");

    expect(await cachedIds()).toEqual(["a", "b"]);
    expect(sqlite.db.raw.inTransaction).toBe(false);
  });

  it("a read issued while a replace runs sees the new list whole", async () => {
    await replaceCachedRecordings([recording("a"), recording("b")]);
    const replacing = replaceCachedRecordings([recording("c"), recording("d")]);
    const read = loadCachedRecordings();
    await replacing;
    expect((await read).map((item) => item.id)).toEqual(["c", "d"]);
  });
});

describe("the desktop detail cache", () => {
  it("reads an unparsable detail as missing and says so", async () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => undefined);
    sqlite.db.executeNow(
      "INSERT INTO recording_details (recording_id, data_json) VALUES ('r1', '{\"id\":')",
    );
    expect(await loadCachedRecordingDetail("r1")).toBeNull();
    expect(warn).toHaveBeenCalledWith("Failed to parse local recording detail payload:", "r1");
  });
});
