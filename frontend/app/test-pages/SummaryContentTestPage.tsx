// A page for the desktop end-to-end tests only: it shows one recording of the stand-ins
// through the summary tab (editable or read-only) or the action-items tab, the way the
// recording page will. Builds against a real backend do not contain it.
import { useSearchParams } from "react-router";
import { ActionItemsSection, SummaryTab, useSummaryVersions } from "../../features/summaries";
import { useStandInRecording } from "./stand-in-recording";

declare global {
  interface Window {
    __summarySaves?: string[];
  }
}

export function SummaryContentTestPage() {
  const [params] = useSearchParams();
  const id = params.get("recording") ?? "rec-completed";
  const view = params.get("view") ?? "editor";
  const { data, error } = useStandInRecording(id);
  const versions = useSummaryVersions(
    id,
    data?.summarizations,
    data?.metadata,
    data?.transcription,
  );

  if (error) return <p role="alert">{String(error)}</p>;
  if (!data) return <p>Loading</p>;
  const settings = versions.currentSummarization?.settings as Record<string, string> | undefined;
  return (
    <main className="mx-auto max-w-3xl p-8" data-testid="summary-test-page" data-view={view}>
      {view === "actions" ? (
        <ActionItemsSection
          actionItems={versions.actionItems}
          generationState={versions.actionItemsState}
        />
      ) : (
        <SummaryTab
          summaryContent={versions.summaryContent}
          summaryBlocks={versions.summaryBlocks}
          generationState={versions.summaryState}
          summarizationId={view === "editor" ? versions.selectedSummarizationId : null}
          onSave={
            view === "editor"
              ? (markdown) => (window.__summarySaves ??= []).push(markdown)
              : undefined
          }
          recordingId={id}
          speakers={data.speakers}
          enableSpeakerEditing={view === "readonly"}
          summarySettings={settings}
          showSummaryChip
        />
      )}
    </main>
  );
}
