import { useMemo, useState } from "react";
import { ErrorState, LoadingState } from "../../../shared/recording-content";
import { MindMapPanel } from "../../mind-maps";
import { TranscriptView } from "../../recording-page";
import {
  ActionItemsSection,
  formatDateTimeShort,
  formatDurationWords,
  ProcessingPlaceholder,
  SummaryTab,
} from "../../summaries";
import type { SharedRecording } from "../api/get-shared-recording";
import { deriveSharedView } from "../lib/shared-view";
import { OwnerHeader, PromoCard } from "./OwnerHeader";
import { SharedRecordingChat } from "./SharedRecordingChat";

const TABS = [
  { id: "summary", label: "Summary" },
  { id: "actions", label: "Actions" },
  { id: "mindmap", label: "Mind Map" },
  { id: "transcript", label: "Transcript" },
] as const;
type TabId = (typeof TABS)[number]["id"];

export interface SharedRecordingViewProps {
  data: SharedRecording;
  /** The code or token the page was opened with; the chat asks under it. */
  shareToken: string;
}

/** A shared recording, read-only: everything the owner wrote is drawn as text or sanitised. */
export function SharedRecordingView({ data, shareToken }: SharedRecordingViewProps) {
  const view = useMemo(() => deriveSharedView(data), [data]);
  const [tab, setTab] = useState<TabId>("summary");
  const recording = data.recording;
  const title = recording.title?.trim() || "Untitled Recording";
  const created = recording.createdAt ? formatDateTimeShort(recording.createdAt) : "";
  const duration = formatDurationWords(recording.duration);

  return (
    <main
      className="mx-auto flex w-full max-w-3xl flex-col px-6 py-8"
      data-testid="shared-recording"
    >
      <OwnerHeader owner={data.owner} />
      <h1 className="mt-6 font-serif text-3xl text-neutral-900">{title}</h1>
      {recording.description && (
        <p className="mt-1 text-sm whitespace-pre-line text-neutral-600">{recording.description}</p>
      )}
      <p className="mt-2 mb-6 flex gap-3 text-xs text-neutral-500">
        {created && <span>{created}</span>}
        {duration && <span>{duration}</span>}
      </p>
      {view.showPlaceholder ? (
        <ProcessingPlaceholder />
      ) : (
        <>
          <div className="mb-4 flex gap-4 border-b border-neutral-200" role="tablist">
            {TABS.map((t) => (
              <button
                key={t.id}
                type="button"
                role="tab"
                aria-selected={tab === t.id}
                onClick={() => setTab(t.id)}
                className={`-mb-px border-b-2 pb-2 text-sm ${tab === t.id ? "border-neutral-900 font-medium text-neutral-900" : "border-transparent text-neutral-500"}`}
              >
                {t.label}
              </button>
            ))}
          </div>
          {tab === "summary" && (
            <SummaryTab
              summaryContent={view.summary}
              summaryBlocks={view.summaryBlocks}
              generationState={view.summaryState}
              isGlobalProcessing={view.processing}
            />
          )}
          {tab === "actions" && (
            <ActionItemsSection
              actionItems={view.actionItems}
              generationState={view.actionItemsState}
              isGlobalProcessing={view.processing}
              isReadOnly
              renderSelfAsRowWhenNoChildren
            />
          )}
          {tab === "mindmap" &&
            (view.mindMapState === "ready" && view.summarization ? (
              <MindMapPanel
                summarization={view.summarization}
                recordingTitle={title}
                centerOffset={{ x: 0, y: 0 }}
              />
            ) : view.mindMapState === "processing" ? (
              <LoadingState
                title="Building your mind map"
                description="We're mapping speakers, context, and themes from the conversation."
              />
            ) : (
              <ErrorState
                title="No Summary Found."
                description="Generate a summary to see the mind map"
              />
            ))}
          {tab === "transcript" && (
            <TranscriptView
              recordingId={recording.id}
              readOnly
              segments={view.segments}
              speakerNames={view.speakerNames}
              transcriptState={view.transcriptState}
              isGlobalProcessing={view.processing}
            />
          )}
        </>
      )}
      <PromoCard />
      <SharedRecordingChat
        recordingId={recording.id}
        shareToken={shareToken}
        title={title}
        isRecordingProcessing={view.processing}
        isTranscriptionUnavailable={view.transcriptState === "empty"}
      />
    </main>
  );
}
