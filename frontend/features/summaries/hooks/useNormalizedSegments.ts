import { useMemo } from "react";
import { normalizeTranscriptSegments } from "../../../shared/recording-content/transcript-segments";

export function useNormalizedSegments(transcriptionContent: unknown) {
  return useMemo(() => normalizeTranscriptSegments(transcriptionContent), [transcriptionContent]);
}
