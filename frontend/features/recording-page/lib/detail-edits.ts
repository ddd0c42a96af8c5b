// Small changes of a recording's cached details, made in place by the page.
import type { RecordingDetails, RecordingTag } from "../../../shared/types/recording";

export const withTags = (details: RecordingDetails, tags: RecordingTag[]): RecordingDetails => ({
  ...details,
  tags,
});

export function withTitle(details: RecordingDetails, title: string): RecordingDetails {
  const recording = details.recording;
  if (typeof recording !== "object" || recording === null) return details;
  return { ...details, recording: { ...recording, title } };
}
