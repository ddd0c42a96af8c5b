import { AlertCircle, History, Sparkles } from "lucide-react";
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { useNavigate, useParams } from "react-router";
import { analytics, ANALYTICS_EVENTS } from "../../../shared/analytics";
import { toastError } from "../../../shared/lib/toasts";
import { ErrorState, LoadingState } from "../../../shared/recording-content";
import { useAppConfig, useUserSettings } from "../../../shared/user-settings";
import { useAuth } from "../../auth";
import { useTitleBarDimmed, useTitleBarWhite } from "../../chrome";
import {
  EmptySummaryState,
  ProcessingPlaceholder,
  RecordingPageSkeleton,
  SummaryVersionsDialog,
  TagChips,
  TranscribeDialog,
  useCalendarEventLink,
} from "../../library";
import { exportableMindMap, MindMapPanel } from "../../mind-maps";
import { CalendarEventChooser, RecordingPageActions } from "../../recording-actions";
import { useRecordingChat } from "../../recording-chat";
import { ShareButton } from "../../sharing";
import {
  applySpeakerNamesToSummary,
  SummaryMarkdown,
  SummaryTab,
  summaryText,
  useNormalizedSegments,
  useSummaryVersions,
  type Summarization,
  type SummaryMetadata,
} from "../../summaries";
import { ActionItemsPanel } from "../../workspace";
import { useChatDock } from "../hooks/useChatDock";
import { buildSpeakerDisplayMap } from "../../speakers";
import type { RecordingTag } from "../../../shared/types/recording";
import { usePendingEditSync } from "../hooks/usePendingEditSync";
import { useRecordingDetail } from "../hooks/useRecordingDetail";
import { useRewriteReview } from "../hooks/useRewriteReview";
import {
  actionItemsScope,
  derivePageState,
  GENERATION_REQUEST_HOLD_MS,
  isDailyHighlights,
  previousMeetings,
  showsContentShimmer,
  tabsFor,
  templateLabel,
  transcriptState as deriveTranscriptState,
  type TabId,
} from "../lib/page-state";
import { ChatFullPanel, RecordingChatDock } from "./chat-dock/RecordingChatDock";
import { RewriteReviewBar } from "./chat-dock/RewriteReviewBar";
import { ContentShimmer } from "./ContentShimmer";
import { EditableText } from "./EditableText";
import { PreviousMeetings } from "./PreviousMeetings";
import { RecordingDateLine } from "./RecordingDateLine";
import { RecordingNavRail } from "./rail/RecordingNavRail";
import { SyncBanner } from "./SyncBanner";
import { TranscriptView } from "./transcript/TranscriptView";

const SAVED_FLAG_MS = 2_000;
const GENERATION_REFETCH_MS = 5_000;

type Raw = Record<string, unknown>;
const isObject = (value: unknown): value is Raw =>
  typeof value === "object" && value !== null && !Array.isArray(value);

function BackToRecordings() {
  const navigate = useNavigate();
  return (
    <button
      type="button"
      onClick={() => void navigate("/app")}
      className="rounded-full bg-neutral-900 px-4 py-2 text-sm font-medium text-white"
    >
      Back to recordings
    </button>
  );
}

/** The page of one recording at "/app/recordings/:recordingId". */
export function RecordingDetailPage() {
  const { recordingId } = useParams();
  if (!recordingId) {
    return (
      <div className="flex flex-col items-center gap-3 py-24 text-center">
        <h1 className="text-lg font-semibold">No recording selected</h1>
        <p className="text-sm text-neutral-500">
          Please go back and choose a recording from your library.
        </p>
        <BackToRecordings />
      </div>
    );
  }
  return (
    <div className="flex min-h-0 flex-1">
      <RecordingNavRail />
      <div className="min-w-0 flex-1 overflow-y-auto">
        <RecordingDetail recordingId={recordingId} />
      </div>
    </div>
  );
}

interface ResettableState {
  recordingId: string;
  tab: TabId;
  meetingsExpanded: boolean;
}

function RecordingDetail({ recordingId }: { recordingId: string }) {
  const navigate = useNavigate();
  const uid = useAuth().user?.uid;
  const detail = useRecordingDetail(recordingId);
  const { data, error, syncError, refetch } = detail;
  const sync = usePendingEditSync({
    uid,
    recordingId,
    orgContext: detail.orgContext,
    fetchedAt: detail.fetchedAt,
  });
  // One conversation for every placement of the chat on this page.
  const chat = useRecordingChat({ recordingId });
  const dock = useChatDock();
  // The overlay dims the page, and the title bar above it with it.
  useTitleBarDimmed(dock.placement === "overlay");
  const [mindMapFullScreen, setMindMapFullScreen] = useState(false);
  useTitleBarWhite(mindMapFullScreen);
  const { settings } = useUserSettings();
  const { themes } = useAppConfig();

  // The tab and the meetings toggle belong to one recording; another one starts afresh.
  const [view, setView] = useState<ResettableState>({
    recordingId,
    tab: "summary",
    meetingsExpanded: false,
  });
  const current =
    view.recordingId === recordingId
      ? view
      : { recordingId, tab: "summary" as TabId, meetingsExpanded: false };
  const [generationRequestedAt, setGenerationRequestedAt] = useState<number | null>(null);
  const [dialog, setDialog] = useState<"transcribe" | "regenerate" | "versions" | null>(null);
  const [choosingEvent, setChoosingEvent] = useState(false);
  const [saving, setSaving] = useState(false);
  const [saved, setSaved] = useState(false);
  const [now, setNow] = useState(() => Date.now());

  const recording = isObject(data?.recording) ? data.recording : undefined;
  const calendarLink = useCalendarEventLink(
    recordingId,
    typeof recording?.recordingAt === "string"
      ? recording.recordingAt
      : typeof recording?.createdAt === "string"
        ? recording.createdAt
        : undefined,
    detail.orgContext ?? undefined,
  );
  const speakers = isObject(data?.speakers) ? data.speakers : undefined;
  const versions = useSummaryVersions(
    recordingId,
    data?.summarizations as Record<string, Summarization> | undefined,
    data?.metadata as SummaryMetadata | undefined,
    data?.transcription as Raw | undefined,
  );
  const transcription = isObject(data?.transcription) ? data.transcription : undefined;
  const segments = useNormalizedSegments(transcription?.transcription);
  const transcriptState = deriveTranscriptState(data, segments.length);
  const namedSummary = useMemo(
    () => applySpeakerNamesToSummary(versions.summaryContent, speakers),
    [versions.summaryContent, speakers],
  );
  const speakerNames = useMemo(() => buildSpeakerDisplayMap(speakers), [speakers]);
  const summaryMarkdown = summaryText(namedSummary);
  const dailyHighlights = isDailyHighlights(recordingId, data);
  const tabs = tabsFor(dailyHighlights);
  const tab = tabs.some((t) => t.id === current.tab) ? current.tab : "summary";

  const page = derivePageState({
    details: data,
    recordingId,
    autoTranscription: settings?.autoTranscription,
    summaryState: versions.summaryState,
    actionItemsState: versions.actionItemsState,
    mindMapState: versions.mindMapState,
    transcriptState,
    generationRequested: generationRequestedAt !== null,
    isInitialFetching: detail.isInitialFetching,
    hasSummaryText: summaryMarkdown.trim() !== "",
    now,
  });

  // A generation started here counts as running until the server says so, at most 60 s.
  const serverWorking = versions.summaryState === "processing" || transcriptState === "processing";
  if (generationRequestedAt !== null && serverWorking) setGenerationRequestedAt(null);
  useEffect(() => {
    if (generationRequestedAt === null) return;
    const timer = setTimeout(
      () => setGenerationRequestedAt(null),
      Math.max(0, generationRequestedAt + GENERATION_REQUEST_HOLD_MS - Date.now()),
    );
    return () => clearTimeout(timer);
  }, [generationRequestedAt]);

  const waitingForServer = generationRequestedAt !== null || page.awaiting;
  useEffect(() => {
    if (!waitingForServer) return;
    const timer = setInterval(() => {
      setNow(Date.now());
      void refetch();
    }, GENERATION_REFETCH_MS);
    return () => clearInterval(timer);
  }, [waitingForServer, refetch]);

  useEffect(() => {
    if (error?.status === 404) void navigate("/app", { replace: true });
  }, [error, navigate]);

  // Viewed once per page, when the recording is first there; tab changes after that.
  const viewed = useRef(false);
  useEffect(() => {
    if (viewed.current || !recording || !data) return;
    viewed.current = true;
    const list = Object.values(isObject(data.summarizations) ? data.summarizations : {}).filter(
      isObject,
    );
    const summaryOf = (v: Raw) => (isObject(v.v2) ? v.v2.summary : undefined) ?? v.summary;
    const actionsOf = (v: Raw) => (isObject(v.v2) ? v.v2.actionItems : undefined) ?? v.actionItems;
    const metadata = isObject(data.metadata) ? data.metadata : {};
    analytics.track(ANALYTICS_EVENTS.RECORDING_VIEWED, {
      recording_id: recordingId,
      has_summary:
        metadata.hasSummary === true ||
        list.some((v) => {
          const s = summaryOf(v);
          return typeof s === "string"
            ? s.trim() !== ""
            : isObject(s) && (s.markdown !== undefined || s.content !== undefined);
        }),
      has_actions: list.some((v) => {
        const a = actionsOf(v);
        if (typeof a === "string") return a.trim() !== "";
        if (Array.isArray(a)) return a.length > 0;
        return isObject(a) && Array.isArray(a.actionItems) && a.actionItems.length > 0;
      }),
      has_transcription:
        segments.length > 0 ||
        (typeof transcription?.transcription === "string" &&
          transcription.transcription.trim() !== ""),
      processing_status: String(
        recording.processingStatus ??
          metadata.summarizationStatus ??
          metadata.transcriptionStatus ??
          "",
      ),
    });
  }, [data, recording, recordingId, segments.length, transcription]);

  const chooseTab = (next: TabId) => {
    if (next === tab) return;
    analytics.track(ANALYTICS_EVENTS.RECORDING_TAB_CHANGED, {
      recording_id: recordingId,
      tab_name: next,
      previous_tab: tab,
    });
    setView({ ...current, tab: next });
  };

  const summarizationId = versions.selectedSummarizationId;
  const unsynced = summarizationId !== null && summarizationId in detail.pendingEdits.summaries;
  const { updateSummaryMarkdown } = detail;
  // A rewrite under review saves into the version it was made from, whatever is selected now.
  const saveSummaryTo = useCallback(
    async (markdown: string, target: string) => {
      // A blank text is never a summary the user meant to keep.
      if (markdown.trim() === "") return;
      const wasWaiting = target in detail.pendingEdits.summaries;
      updateSummaryMarkdown(target, markdown);
      setSaving(true);
      const outcome = await sync.saveSummary(target, markdown);
      setSaving(false);
      if (outcome === "sent") {
        setSaved(true);
        setTimeout(() => setSaved(false), SAVED_FLAG_MS);
      } else if (outcome === "pending" && !wasWaiting) {
        toastError("Failed to sync summary. Changes saved locally.");
      }
    },
    [detail.pendingEdits.summaries, sync, updateSummaryMarkdown],
  );
  const saveSummary = useCallback(
    async (markdown: string) => {
      if (summarizationId) await saveSummaryTo(markdown, summarizationId);
    },
    [saveSummaryTo, summarizationId],
  );
  const rewrite = useRewriteReview(recordingId, summarizationId, saveSummaryTo);
  const { review } = rewrite;

  const title = typeof recording?.title === "string" ? recording.title : "";
  const description = typeof recording?.description === "string" ? recording.description : "";
  const commitTitle = (text: string) => {
    const trimmed = text.trim();
    if (trimmed !== "" && trimmed !== title) void sync.saveFields({ title: trimmed });
  };
  const commitDescription = (text: string) => {
    const trimmed = text.trim();
    if (trimmed !== description.trim())
      void sync.saveFields({ description: trimmed === "" ? null : trimmed });
  };

  if (detail.loading && !data) return <RecordingPageSkeleton />;
  if (error) {
    const heading =
      error.status === 404
        ? "Recording not found"
        : error.status === 403
          ? "Access denied"
          : "Unable to load recording";
    return (
      <div
        role="alert"
        className="mx-auto flex max-w-md flex-col items-center gap-3 py-24 text-center"
      >
        <AlertCircle className="text-red-600" size={28} aria-hidden />
        <h1 className="text-lg font-semibold">{heading}</h1>
        <p className="text-sm text-neutral-500">{error.message}</p>
        <div className="flex gap-2">
          <button
            type="button"
            onClick={() => void refetch()}
            className="rounded-full border px-4 py-2 text-sm"
          >
            Retry
          </button>
          <BackToRecordings />
        </div>
      </div>
    );
  }
  if (!data) return <RecordingPageSkeleton />;

  const settingsOfVersion = isObject(versions.currentSummarization?.settings)
    ? (versions.currentSummarization.settings as Raw)
    : undefined;
  const label = templateLabel(settingsOfVersion, themes);
  const showPlaceholder =
    page.globalProcessing && versions.summaryState !== "ready" && transcriptState !== "ready";
  const recordedAt = typeof recording?.recordingAt === "string" ? recording.recordingAt : undefined;
  const recordingCreatedAt =
    typeof recording?.createdAt === "string" ? recording.createdAt : undefined;
  const linkedEventId =
    (typeof recording?.calendarEventId === "string" && recording.calendarEventId) ||
    (isObject(data.calendarEvent) &&
      typeof data.calendarEvent.id === "string" &&
      data.calendarEvent.id) ||
    null;
  const shimmer = showsContentShimmer({
    rewriteGenerating: review.phase === "generating",
    generationRequested: generationRequestedAt !== null,
    summaryState: versions.summaryState,
    hasSummaryText: summaryMarkdown.trim() !== "",
  });
  const actionsScope = actionItemsScope(recordingId, data, dailyHighlights);
  const startGeneration = () => setGenerationRequestedAt(Date.now());
  const dockProps = {
    recordingId,
    recordingTitle: title || "Untitled Recording",
    chat,
    dock,
    summaryMarkdown,
    isRecordingProcessing: page.globalProcessing,
    isTranscriptionUnavailable: page.transcriptionUnavailable,
    rewrite: {
      onRewriteGenerating: rewrite.onRewriteGenerating,
      onRewriteComplete: rewrite.onRewriteComplete,
      onRewriteEnded: rewrite.onRewriteEnded,
    },
    isRewriteRunning: review.phase === "generating",
    onOpenSummaryHistory: () => setDialog("versions"),
  };

  return (
    <main
      className="mx-auto w-full max-w-3xl px-6 py-8"
      data-testid="recording-page"
      data-recording-id={recordingId}
    >
      {syncError && <SyncBanner message={syncError.message} onRetry={() => void refetch()} />}
      <div className="mb-2 flex items-center justify-end gap-2">
        <ShareButton
          recordingId={recordingId}
          recordingTitle={title}
          onRevoked={() => void refetch()}
        />
        <RecordingPageActions
          source={{
            recordingId,
            title,
            duration: typeof recording?.duration === "number" ? recording.duration : undefined,
            details: data,
            speakerNames: Object.fromEntries(speakerNames),
            version: versions.currentSummarization,
            storedPath: typeof recording?.path === "string" ? recording.path : undefined,
          }}
          org={detail.orgContext ?? undefined}
          summaryTab={tab === "summary"}
          summaryMarkdown={summaryMarkdown}
          recordingTime={recordedAt ?? recordingCreatedAt ?? null}
          linkedEventId={linkedEventId}
          available={{
            summary: summaryMarkdown.trim() !== "",
            transcript: segments.length > 0,
            actionItems: versions.actionItems.length > 0,
            mindMap: exportableMindMap(versions.currentSummarization) !== undefined,
          }}
          deleteBlockedReason={
            transcriptState === "processing"
              ? "Cannot delete while transcription is in progress"
              : versions.summaryState === "processing"
                ? "Cannot delete while summarization is in progress"
                : null
          }
          isDailyHighlights={dailyHighlights}
          onHistory={() => setDialog("versions")}
          onViewTranscription={() => chooseTab("transcription")}
          onRegenerate={() => setDialog("regenerate")}
          onRenamed={() => void refetch()}
          onDeleted={() => void navigate("/app")}
          onRestore={() => void refetch()}
        />
      </div>
      <TagChips
        key={recordingId}
        recordingId={recordingId}
        tags={Array.isArray(data.tags) ? (data.tags as RecordingTag[]) : []}
        onTagsChange={detail.updateTags}
      />
      <EditableText
        label="Title"
        value={title || "Untitled Recording"}
        placeholder="Untitled"
        className="font-serif text-3xl text-neutral-900"
        onCommit={commitTitle}
      />
      <EditableText
        label="Description"
        value={description}
        placeholder="Add a description..."
        className="mt-1 text-sm text-neutral-600"
        multiline
        onCommit={commitDescription}
      />
      <RecordingDateLine
        recording={recording}
        calendarEvent={data.calendarEvent}
        link={calendarLink}
        onChooseEvent={() => setChoosingEvent(true)}
      />
      {choosingEvent && (
        <CalendarEventChooser
          linkedEventId={linkedEventId}
          loadEvents={calendarLink.fetchEventsAroundRecordingDate}
          isUpdating={calendarLink.isUpdating}
          onLink={(eventId, event) =>
            calendarLink.updateCalendarEventLink(eventId, event ? { selectedEvent: event } : {})
          }
          onClose={() => setChoosingEvent(false)}
        />
      )}
      <PreviousMeetings
        meetings={previousMeetings(data, recordingId)}
        expanded={current.meetingsExpanded}
        onToggle={() => setView({ ...current, meetingsExpanded: !current.meetingsExpanded })}
      />
      {page.transcriptionUnavailable ? (
        <EmptySummaryState onGenerateClick={() => setDialog("transcribe")} />
      ) : showPlaceholder ? (
        <ProcessingPlaceholder />
      ) : (
        <>
          <div
            className="mb-4 flex items-center justify-between border-b border-neutral-200"
            role="tablist"
          >
            <div className="flex gap-4">
              {tabs.map((t) => (
                <button
                  key={t.id}
                  type="button"
                  role="tab"
                  aria-selected={tab === t.id}
                  onClick={() => chooseTab(t.id)}
                  className={`-mb-px border-b-2 pb-2 text-sm ${tab === t.id ? "border-neutral-900 font-medium text-neutral-900" : "border-transparent text-neutral-500"}`}
                >
                  {t.label}
                </button>
              ))}
            </div>
            <div className="flex items-center gap-2 pb-2">
              <button
                type="button"
                onClick={() => setDialog("versions")}
                className="inline-flex items-center gap-1 rounded-full px-2 py-1 text-xs text-neutral-600 hover:bg-neutral-100"
              >
                <History size={12} aria-hidden /> Summary history
              </button>
              {label && (
                <button
                  type="button"
                  onClick={() => setDialog("regenerate")}
                  disabled={
                    review.phase === "generating" ||
                    (review.phase === "reviewing" && review.view === "before")
                  }
                  className="inline-flex disabled:opacity-50 items-center gap-1 rounded-full border border-neutral-200 px-3 py-1 text-xs font-medium text-neutral-700 hover:bg-neutral-50"
                >
                  <Sparkles size={12} aria-hidden /> {label}
                </button>
              )}
            </div>
          </div>
          <div className="relative" aria-busy={shimmer}>
            {shimmer && <ContentShimmer />}
            {tab === "summary" && dock.placement === "fullscreen" ? (
              <ChatFullPanel {...dockProps} fullscreen />
            ) : tab === "summary" && review.phase === "reviewing" ? (
              <>
                <RewriteReviewBar
                  prompt={review.prompt}
                  view={review.view}
                  onView={rewrite.setView}
                  onCancel={rewrite.cancel}
                  onApply={() => {
                    void rewrite.apply();
                    dock.setRewriteMode(false);
                  }}
                />
                <div data-testid="rewrite-review-content" data-view={review.view}>
                  <SummaryMarkdown
                    markdownText={review.view === "after" ? review.markdown : summaryMarkdown}
                  />
                </div>
              </>
            ) : (
              tab === "summary" && (
                <SummaryTab
                  summaryContent={namedSummary}
                  summaryBlocks={versions.summaryBlocks}
                  generationState={versions.summaryState}
                  isGlobalProcessing={page.globalProcessing}
                  summarizationId={summarizationId}
                  onSave={(markdown) => void saveSummary(markdown)}
                  isSaving={saving}
                  showSaved={saved}
                  isUnsynced={unsynced && !saving}
                  recordingId={recordingId}
                  speakers={speakers}
                  segments={segments}
                  enableSpeakerEditing
                  summarySettings={settingsOfVersion}
                  onRegenerate={() => setDialog("regenerate")}
                />
              )
            )}
            {tab === "action" &&
              (page.globalProcessing || versions.actionItemsState === "processing" ? (
                <LoadingState
                  title="Generating action items"
                  description="We're extracting action items from the conversation."
                />
              ) : versions.summaryState === "empty" && versions.actionItemsState === "empty" ? (
                <ErrorState
                  title="No Summary Found."
                  description="Generate a summary to see action items"
                />
              ) : (
                <ActionItemsPanel key={recordingId} {...actionsScope} />
              ))}
            {tab === "mindmap" &&
              (versions.currentSummarization ? (
                <MindMapPanel
                  summarization={versions.currentSummarization}
                  recordingTitle={title}
                  centerOffset={{ x: 0, y: 0 }}
                  onFullScreenChange={setMindMapFullScreen}
                />
              ) : page.globalProcessing || versions.mindMapState === "processing" ? (
                <LoadingState
                  title="Building your mind map"
                  description="We're mapping speakers, context, and themes from the conversation."
                />
              ) : versions.mindMapState === "error" ? (
                <ErrorState
                  title="Mind map unavailable"
                  description="We couldn't generate the mind map for this recording."
                />
              ) : (
                <ErrorState
                  title="No Summary Found."
                  description="Generate a summary to see the mind map"
                />
              ))}
            {tab === "transcription" && (
              <TranscriptView
                recordingId={recordingId}
                segments={segments}
                speakerNames={speakerNames}
                transcriptState={transcriptState}
                isGlobalProcessing={page.globalProcessing}
              />
            )}
          </div>
        </>
      )}
      {tab === "summary" && <RecordingChatDock {...dockProps} />}
      <TranscribeDialog
        isOpen={dialog === "transcribe" || dialog === "regenerate"}
        mode={dialog === "regenerate" ? "regenerate" : "transcribe"}
        onClose={() => setDialog(null)}
        recordingId={recordingId}
        onTranscriptionStarted={() => {
          setDialog(null);
          startGeneration();
        }}
        onSummarizationStarted={(id) => {
          setDialog(null);
          startGeneration();
          if (id) versions.setSelectedSummarizationId(id);
        }}
        initialThemeId={
          (settingsOfVersion?.themeId ?? settingsOfVersion?.theme_id) as string | undefined
        }
        initialModelId={
          (settingsOfVersion?.modelId ?? settingsOfVersion?.model_id) as string | undefined
        }
        initialLanguage={
          typeof settings?.conversationLanguage === "string"
            ? settings.conversationLanguage
            : undefined
        }
      />
      <SummaryVersionsDialog
        isOpen={dialog === "versions"}
        onClose={() => setDialog(null)}
        summarizations={data.summarizations as Record<string, Raw> | undefined}
        currentSummarizationId={summarizationId}
        onSelectVersion={(id) => {
          versions.setSelectedSummarizationId(id);
          setDialog(null);
        }}
      />
    </main>
  );
}
