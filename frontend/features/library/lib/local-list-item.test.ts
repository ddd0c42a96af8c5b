import { describe, expect, it } from "vitest";
import type { LocalRecording } from "../../uploads";
import { localListItems } from "./local-list-item";

const local = (id: string, fields: Partial<LocalRecording>): LocalRecording => ({
  id,
  title: `Recording ${id}`,
  createdAt: "2025-01-01T10:00:00Z",
  recordingAt: null,
  duration: 0,
  size: 1,
  gradientData: null,
  localAudioPath: `/data/${id}.wav`,
  mimeType: "audio/wav",
  uploadStatus: "queued",
  uploadProgress: 0,
  lastError: null,
  retryCount: 0,
  lastAttempt: null,
  userId: "u1",
  ...fields,
});

describe("local-only rows", () => {
  it("lists what is not uploaded yet, in order, with whole seconds", () => {
    const rows = localListItems([
      local("a", { duration: 90_500, uploadStatus: "uploading", uploadProgress: 40 }),
      local("b", { uploadStatus: "completed", duration: 5000 }),
      local("c", { duration: 999, uploadStatus: "failed", lastError: "offline" }),
    ]);
    expect(rows.map((r) => [r.id, r.duration, r.localUploadStatus, r.localError])).toEqual([
      ["a", 90, "uploading", null],
      ["c", 0, "failed", "offline"],
    ]);
    expect(rows[0]).toMatchObject({
      isLocalOnly: true,
      hasSummarization: false,
      tags: null,
      localUploadProgress: 40,
      localAudioPath: "/data/a.wav",
      createdAt: "2025-01-01T10:00:00Z",
    });
  });
});
