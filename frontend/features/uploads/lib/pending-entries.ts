// The pending list: recordings between their end (or import) and the backend's summary. It
// merges three sources; these functions are pure so that every list that shows them (the
// library, the pending cards) merges the same way.
import { generateRecordingGradient } from "./gradient";
import type { LocalRecording, PendingRecording, UploadWorkerEvent } from "./types";

/** A pending entry, and whether it stands for a row kept on this computer. */
export interface PendingListEntry extends PendingRecording {
  isDurable: boolean;
  /** Durable entries: where the audio is kept. */
  localAudioPath?: string;
}

/**
 * A kept row as a pending entry. A row waiting in the queue shows as uploading, not as
 * processing: the backend has not seen it yet, so there is nothing to wait for there.
 */
export function pendingFromLocalRecording(row: LocalRecording, now: Date): PendingListEntry {
  const status =
    row.uploadStatus === "failed"
      ? "error"
      : row.uploadStatus === "completed"
        ? "processing"
        : "uploading";
  const createdAt = row.createdAt ? new Date(row.createdAt) : now;
  return {
    id: row.id,
    title: row.title || "Untitled Recording",
    // Whole seconds, as the library lists them.
    duration: Math.floor(row.duration / 1000) * 1000,
    createdAt: Number.isNaN(createdAt.getTime()) ? now : createdAt,
    status,
    progress: row.uploadProgress || 0,
    ...(row.lastError ? { error: row.lastError } : {}),
    gradientData: row.gradientData ?? generateRecordingGradient(row.id),
    isDurable: true,
    localAudioPath: row.localAudioPath,
  };
}

/**
 * Kept rows first, then the recording provider's entries, then the upload provider's; the
 * first entry of an id wins, so a kept row hides the in-memory entry of the same recording.
 * Newest first.
 */
export function mergePendingEntries(
  localRows: readonly LocalRecording[],
  recordingEntries: readonly PendingRecording[],
  uploadEntries: readonly PendingRecording[],
  now: Date,
): PendingListEntry[] {
  const merged = new Map<string, PendingListEntry>();
  const add = (entry: PendingListEntry) => {
    if (!merged.has(entry.id)) merged.set(entry.id, entry);
  };
  for (const row of localRows) {
    if (row.uploadStatus !== "completed") add(pendingFromLocalRecording(row, now));
  }
  for (const entry of [...recordingEntries, ...uploadEntries]) add({ ...entry, isDurable: false });
  return [...merged.values()].sort((a, b) => b.createdAt.getTime() - a.createdAt.getTime());
}

/** The ids whose backend work the list waits for. */
export function processingIds(entries: readonly PendingRecording[]): string[] {
  return entries.filter((entry) => entry.status === "processing").map((entry) => entry.id);
}

/** How one worker event moves the entry of its recording; other entries stay as they are. */
export function applyWorkerEvent(
  entries: readonly PendingRecording[],
  event: UploadWorkerEvent,
  now: number,
): PendingRecording[] {
  if (!entries.some((entry) => entry.id === event.recordingId))
    return entries as PendingRecording[];
  return entries.map((entry): PendingRecording => {
    if (entry.id !== event.recordingId) return entry;
    switch (event.type) {
      case "progress":
        return { ...entry, progress: event.data?.progress ?? 0 };
      case "status":
        return event.data?.status ? { ...entry, status: event.data.status } : entry;
      case "completed":
        return { ...entry, status: "processing", progress: 100, processingStartedAt: now };
      case "failed":
        return {
          ...entry,
          status: event.data?.willRetry ? "uploading" : "error",
          error: event.data?.error || "Upload failed",
        };
    }
  });
}

/** Changes the entry of one id. */
export function updateEntry(
  entries: readonly PendingRecording[],
  id: string,
  change: Partial<PendingRecording>,
): PendingRecording[] {
  return entries.map((entry) => (entry.id === id ? { ...entry, ...change } : entry));
}
