import { useMemo } from "react";
import { normalizeTranscriptSegments } from "../lib/transcript-segments";

export function useNormalizedSegments(transcriptionContent: unknown) {
  return useMemo(() => normalizeTranscriptSegments(transcriptionContent), [transcriptionContent]);
}
