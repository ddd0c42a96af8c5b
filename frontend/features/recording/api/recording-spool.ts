import { invoke } from "@shell";

// The native side writes both captures' audio to a spool in the local recordings folder
// while a recording runs; the page only opens, pauses, finishes and discards it.

export interface FinishedSpool {
  sessionId: string;
  startedAt: number;
  userId: string | null;
  path: string;
  size: number;
  channels: 1 | 2;
  durationMs: number;
}

export interface InterruptedSpool {
  sessionId: string;
  startedAt: number;
  userId: string | null;
  durationMs: number;
}

export function startRecordingSpool(sessionId: string, userId: string | null): Promise<void> {
  return invoke("start_recording_spool", { sessionId, userId });
}

export function setRecordingSpoolPaused(paused: boolean): Promise<void> {
  return invoke("set_recording_spool_paused", { paused });
}

/** Writes "<sessionId>.wav" from the spool, streaming, and removes the spool. */
export function finishRecordingSpool(sessionId: string): Promise<FinishedSpool> {
  return invoke<FinishedSpool>("finish_recording_spool", { sessionId });
}

export function discardRecordingSpool(sessionId: string): Promise<void> {
  return invoke("discard_recording_spool", { sessionId });
}

export function listInterruptedRecordings(): Promise<InterruptedSpool[]> {
  return invoke<InterruptedSpool[]>("list_interrupted_recordings");
}
