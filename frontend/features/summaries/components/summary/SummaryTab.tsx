import { ChevronDown, Sparkles } from "lucide-react";
import type { ReactNode } from "react";
import { ProcessingPlaceholder } from "./ProcessingPlaceholder";
import {
  buildSpeakerAliasList,
  type TabContentState,
  type TranscriptLine,
} from "../../../../shared/recording-content";
import type { SummaryBlock } from "../../lib/summary-blocks";
import { chooseSummaryView, templateNameOf, type SummarySettings } from "../../lib/summary-view";
import { listSpeakerAliases, type SpeakersMap } from "../../lib/speaker-labels";
import { SummaryErrorState } from "../../safe-content";
import { SummaryEditor, SUMMARY_EDITOR_PLACEHOLDER } from "../editor/SummaryEditor";
import { SummaryMarkdown } from "./SummaryMarkdown";
import { SummarySpeakers } from "./SummarySpeakers";

export interface SummaryTabProps {
  summaryContent: unknown;
  summaryBlocks: SummaryBlock[];
  generationState: TabContentState;
  isGlobalProcessing?: boolean;
  summarizationId?: string | null;
  onSave?: (markdown: string) => void;
  isSaving?: boolean;
  showSaved?: boolean;
  isUnsynced?: boolean;
  recordingId?: string | null;
  speakers?: SpeakersMap;
  /** The shown transcript segments; speaker editing counts them. */
  segments?: TranscriptLine[];
  enableSpeakerEditing?: boolean;
  summarySettings?: SummarySettings | null;
  showSummaryChip?: boolean;
  onRegenerate?: () => void;
}

const NO_SEGMENTS: TranscriptLine[] = [];

function EmptySummary() {
  return (
    <div className="flex flex-col items-center gap-2 py-16 text-center">
      <h3 className="text-base font-semibold text-neutral-900">No Summary Found.</h3>
      <p className="text-sm text-neutral-500">
        There&apos;s nothing to summarize in this recording.
      </p>
    </div>
  );
}

function SummaryBlocks({ blocks }: { blocks: SummaryBlock[] }) {
  return (
    <div className="flex flex-col gap-3 text-[15px] text-neutral-800">
      {blocks.map((block, i) => {
        switch (block.type) {
          case "heading":
            return (
              <h3 key={i} className="text-lg font-bold">
                {block.text}
              </h3>
            );
          case "list":
            return (
              <div key={i}>
                {block.items?.map((entry, j) => (
                  <p key={j}>
                    <b>• </b>
                    {entry}
                  </p>
                ))}
              </div>
            );
          case "raw":
            return (
              <pre key={i} className="overflow-x-auto rounded-lg bg-neutral-100 p-3 text-sm">
                {block.text}
              </pre>
            );
          default:
            return (
              <p key={i} className="whitespace-pre-line">
                {block.text}
              </p>
            );
        }
      })}
    </div>
  );
}

function TemplateChip({ name, onRegenerate }: { name: string; onRegenerate?: () => void }) {
  return (
    <button
      type="button"
      disabled={!onRegenerate}
      onClick={onRegenerate}
      className="mb-4 inline-flex items-center gap-1.5 self-start rounded-full border border-neutral-200 px-3 py-1 text-xs font-medium text-neutral-700 enabled:hover:bg-neutral-50 disabled:opacity-70"
    >
      <Sparkles size={12} aria-hidden />
      {name}
      {onRegenerate && <ChevronDown size={12} aria-hidden data-testid="template-chevron" />}
    </button>
  );
}

/** A recording's summary: editable where it can be saved, read-only elsewhere. */
export function SummaryTab({
  summaryContent,
  summaryBlocks,
  generationState,
  isGlobalProcessing = false,
  summarizationId,
  onSave,
  isSaving = false,
  showSaved = false,
  isUnsynced = false,
  recordingId,
  speakers,
  segments,
  enableSpeakerEditing = false,
  summarySettings,
  showSummaryChip = false,
  onRegenerate,
}: SummaryTabProps) {
  const view = chooseSummaryView({
    summaryContent,
    summaryBlocks,
    generationState,
    isGlobalProcessing,
    canEdit: Boolean(summarizationId && onSave),
  });
  const speakerEditing = enableSpeakerEditing && Boolean(recordingId);
  const aliases = speakerEditing ? buildSpeakerAliasList(listSpeakerAliases(speakers)) : undefined;

  let body: ReactNode;
  switch (view.kind) {
    case "waiting":
      return <ProcessingPlaceholder />;
    case "error":
      return <SummaryErrorState onRetry={onRegenerate} />;
    case "empty":
      return <EmptySummary />;
    case "editor":
      body = (
        <SummaryEditor
          key={summarizationId ?? undefined}
          content={view.text}
          onSave={onSave!}
          placeholder={SUMMARY_EDITOR_PLACEHOLDER}
          isSaving={isSaving}
          showSaved={showSaved}
          isUnsynced={isUnsynced}
        />
      );
      break;
    case "markdown":
      body = <SummaryMarkdown markdownText={view.text} speakerAliases={aliases} />;
      break;
    case "blocks":
      body = <SummaryBlocks blocks={summaryBlocks} />;
      break;
  }

  const templateName = templateNameOf(summarySettings);
  return (
    <div className="flex flex-col">
      {showSummaryChip && templateName && (
        <TemplateChip name={templateName} onRegenerate={onRegenerate} />
      )}
      {speakerEditing && aliases ? (
        <SummarySpeakers
          recordingId={recordingId!}
          segments={segments ?? NO_SEGMENTS}
          aliases={aliases}
        >
          {body}
        </SummarySpeakers>
      ) : (
        body
      )}
    </div>
  );
}
