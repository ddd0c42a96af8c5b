import { parseJsonOrNull, stringifyJsonOrNull } from "./json-columns";
import type { GradientData, Recording, RecordingFolder, Summarization } from "../types/recording";

/** A row of the `recordings` table. */
export interface RecordingRow {
  id: string;
  title: string | null;
  description: string | null;
  recording_at: string | null;
  created_at: string | null;
  duration: number | null;
  folder_data: string | null;
  gradient_data: string | null;
  summarization_data: string | null;
  has_summarization: number | null;
  updated_at: number;
}

/** The columns an upsert writes, in the order of its values. */
export const RECORDING_COLUMNS = [
  "id",
  "title",
  "description",
  "recording_at",
  "created_at",
  "duration",
  "folder_data",
  "gradient_data",
  "summarization_data",
  "has_summarization",
  "updated_at",
] as const satisfies readonly (keyof RecordingRow)[];

export function recordingFromRow(row: RecordingRow): Recording {
  const recording: Recording = {
    id: row.id,
    folder: parseJsonOrNull<RecordingFolder>(row.folder_data),
    gradientData: parseJsonOrNull<GradientData>(row.gradient_data),
    summarization: parseJsonOrNull<Summarization>(row.summarization_data),
    hasSummarization: row.has_summarization === 1,
  };
  // Null columns leave their field out rather than setting it to null.
  if (row.title !== null) recording.title = row.title;
  if (row.description !== null) recording.description = row.description;
  if (row.recording_at !== null) recording.recordingAt = row.recording_at;
  if (row.created_at !== null) recording.createdAt = row.created_at;
  if (row.duration !== null) recording.duration = row.duration;
  return recording;
}

export function recordingToRow(recording: Recording, updatedAt: number): RecordingRow {
  return {
    id: recording.id,
    title: recording.title ?? null,
    description: recording.description ?? null,
    recording_at: recording.recordingAt ?? null,
    created_at: recording.createdAt ?? null,
    duration: recording.duration ?? null,
    folder_data: stringifyJsonOrNull(recording.folder),
    gradient_data: stringifyJsonOrNull(recording.gradientData),
    summarization_data: stringifyJsonOrNull(recording.summarization),
    has_summarization: recording.hasSummarization === true ? 1 : 0,
    updated_at: updatedAt,
  };
}
