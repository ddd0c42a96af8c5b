import { useMemo, useState } from "react";
import { summaryToBlocks } from "../lib/summary-blocks";
import {
  actionItemsOf,
  defaultSummarization,
  deriveVersionStates,
  orderSummarizations,
  summaryContentOf,
  type Summarization,
  type SummaryMetadata,
} from "../lib/summary-versions";

/** Which summary generation the recording page shows, and the states of its tabs. */
export function useSummaryVersions(
  recordingId: string | null | undefined,
  summarizations: Record<string, Summarization> | null | undefined,
  metadata: SummaryMetadata | null | undefined,
  transcription: Record<string, unknown> | null | undefined,
) {
  const [selection, setSelection] = useState<{
    recordingId: typeof recordingId;
    id: string | null;
  }>({
    recordingId,
    id: null,
  });
  const allSummarizations = useMemo(() => orderSummarizations(summarizations), [summarizations]);
  const defaultVersion = useMemo(
    () => defaultSummarization(allSummarizations),
    [allSummarizations],
  );

  // A choice belongs to the recording it was made on; a new recording starts from its default,
  // which is then held like a choice, so newer versions arriving later do not move the view.
  const chosenId = selection.recordingId === recordingId ? selection.id : null;
  const defaultId = defaultVersion?.summarizationId ?? null;
  if (chosenId === null && defaultId !== null) setSelection({ recordingId, id: defaultId });
  const selectedSummarizationId = chosenId ?? defaultId;

  const currentSummarization = useMemo(
    () =>
      selectedSummarizationId === null
        ? defaultVersion
        : allSummarizations.find((v) => v.summarizationId === selectedSummarizationId),
    [allSummarizations, defaultVersion, selectedSummarizationId],
  );

  return useMemo(() => {
    const summaryContent = summaryContentOf(currentSummarization);
    return {
      allSummarizations,
      currentSummarization,
      summaryBlocks: summaryToBlocks(summaryContent),
      summaryContent,
      actionItems: actionItemsOf(currentSummarization),
      selectedSummarizationId,
      setSelectedSummarizationId: (id: string | null) => setSelection({ recordingId, id }),
      ...deriveVersionStates(currentSummarization, metadata, transcription),
    };
  }, [
    allSummarizations,
    currentSummarization,
    selectedSummarizationId,
    metadata,
    transcription,
    recordingId,
  ]);
}
