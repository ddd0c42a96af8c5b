import { describe, expect, it } from "vitest";
import { generateRecordingGradient } from "./gradient";
import { applyWorkerEvent, mergePendingEntries, processingIds } from "./pending-entries";
import type { LocalRecording, PendingRecording, UploadWorkerEvent } from "./types";

const NOW = new Date("2026-03-01T12:00:00Z");

const row = (id: string, change: Partial<LocalRecording> = {}): LocalRecording => ({
  id,
  title: `Row ${id}`,
  createdAt: "2026-03-01T10:00:00Z",
  recordingAt: null,
  duration: 61_500,
  size: 2048,
  gradientData: generateRecordingGradient(id),
  localAudioPath: `/d/${id}.wav`,
  mimeType: "audio/wav",
  uploadStatus: "queued",
  uploadProgress: 0,
  lastError: null,
  retryCount: 0,
  lastAttempt: null,
  userId: "u1",
  ...change,
});

const entry = (id: string, change: Partial<PendingRecording> = {}): PendingRecording => ({
  id,
  title: `Entry ${id}`,
  duration: 5000,
  createdAt: new Date("2026-03-01T11:00:00Z"),
  status: "uploading",
  progress: 0,
  gradientData: generateRecordingGradient(id),
  ...change,
});

describe("the merged pending list", () => {
  it("shows a recording once, the kept row first, then the recording's, then the import's", () => {
    const merged = mergePendingEntries(
      [row("both", { uploadStatus: "failed", lastError: "boom", uploadProgress: 40 })],
      [entry("both", { status: "processing" }), entry("live")],
      [
        entry("live", { title: "Import twin" }),
        entry("import", { createdAt: new Date("2026-03-01T11:30:00Z") }),
      ],
      NOW,
    );
    expect(merged.map((e) => [e.id, e.title, e.status, e.isDurable])).toEqual([
      ["import", "Entry import", "uploading", false],
      ["live", "Entry live", "uploading", false],
      ["both", "Row both", "error", true],
    ]);
    expect(merged[2]).toMatchObject({
      error: "boom",
      progress: 40,
      duration: 61_000,
      localAudioPath: "/d/both.wav",
    });
  });

  it.each([
    ["queued", "uploading"],
    ["uploading", "uploading"],
    ["failed", "error"],
  ] as const)("a kept row %s shows as %s", (uploadStatus, status) => {
    const [shown] = mergePendingEntries([row("r", { uploadStatus })], [], [], NOW);
    expect(shown?.status).toBe(status);
  });

  it("leaves uploaded rows out, names untitled ones, and polls only what the backend has", () => {
    const merged = mergePendingEntries(
      [row("done", { uploadStatus: "completed" }), row("untitled", { title: "", createdAt: "" })],
      [entry("sent", { status: "processing" })],
      [entry("failed", { status: "error" })],
      NOW,
    );
    expect(merged.map((e) => e.id)).toEqual(["untitled", "sent", "failed"]);
    expect(merged[0]).toMatchObject({ title: "Untitled Recording", createdAt: NOW });
    // A row waiting in the queue is not polled: the backend does not know it yet.
    expect(processingIds(merged)).toEqual(["sent"]);
  });
});

describe("worker events on pending entries", () => {
  const entries = [entry("a", { progress: 5 }), entry("b", { progress: 5 })];
  it.each<[string, UploadWorkerEvent, Partial<PendingRecording>]>([
    ["progress", { type: "progress", recordingId: "a", data: { progress: 42 } }, { progress: 42 }],
    [
      "status",
      { type: "status", recordingId: "a", data: { status: "uploading" } },
      { status: "uploading" },
    ],
    [
      "completed",
      { type: "completed", recordingId: "a" },
      { status: "processing", progress: 100, processingStartedAt: 777 },
    ],
    [
      "failed with a retry planned",
      {
        type: "failed",
        recordingId: "a",
        data: { error: "timeout", retryCount: 1, willRetry: true },
      },
      { status: "uploading", error: "timeout" },
    ],
    [
      "failed for good",
      {
        type: "failed",
        recordingId: "a",
        data: { error: "S3 upload failed with status 403", retryCount: 5, willRetry: false },
      },
      { status: "error", error: "S3 upload failed with status 403" },
    ],
  ])("%s moves only its own entry", (_, event, change) => {
    const [a, b] = applyWorkerEvent(entries, event, 777);
    expect(a).toEqual({ ...entries[0], ...change });
    expect(b).toBe(entries[1]);
  });

  it("changes nothing for a recording it does not list", () => {
    expect(applyWorkerEvent(entries, { type: "completed", recordingId: "zzz" }, 1)).toBe(entries);
  });
});
