import { useQuery } from "@tanstack/react-query";
import { Copy } from "lucide-react";
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from "react";
import { toastError, toastSuccess } from "../../../../shared/lib/toasts";
import {
  ErrorState,
  LoadingState,
  type TabContentState,
} from "../../../../shared/recording-content";
import { useAuth } from "../../../auth";
import {
  getLibrarySpeakers,
  getSuggestedNames,
  labelOfSegment,
  librarySpeakersQueryKey,
  ReassignSpeakerDialog,
  segmentSpeakerName,
  SpeakerAssignDialog,
  useSpeakerEditDialogs,
  useSpeakerEditing,
  useTranscriptSegmentEdits,
} from "../../../speakers";
import type { TranscriptLine } from "../../../summaries";
import { useSpeakerChangeFlow } from "../../hooks/useSpeakerChangeFlow";
import {
  copyAllText,
  copySelectedText,
  editOutcome,
  splitAtCaret,
  splitAtSelection,
  splitSpeakerOf,
  type CopyOptions,
  type Part,
} from "../../lib/transcript-text";
import { SelectionBar } from "./SelectionBar";
import { TranscriptRows } from "./TranscriptRows";
import { TranscriptSegmentRow } from "./TranscriptSegmentRow";

export interface TranscriptViewProps {
  /** Absent on shared pages, which show the transcript read-only. */
  recordingId?: string | null;
  segments: TranscriptLine[];
  speakerNames: Map<string, string>;
  transcriptState: TabContentState;
  isGlobalProcessing: boolean;
  readOnly?: boolean;
}

interface TextSelection {
  position: number;
  start: number;
  end: number;
}

interface Editing {
  position: number;
  before: string;
}

async function writeClipboard(text: string) {
  if (!navigator.clipboard?.writeText) throw new Error("Copy not available");
  await navigator.clipboard.writeText(text);
}

/** The selection inside one segment's text, in characters; null for anything else. */
function readTextSelection(): TextSelection | null {
  const selection = window.getSelection();
  if (!selection || selection.rangeCount === 0 || selection.isCollapsed) return null;
  const range = selection.getRangeAt(0);
  const holder = (node: Node) =>
    (node.nodeType === Node.ELEMENT_NODE ? (node as Element) : node.parentElement)?.closest(
      "[data-segment-text]",
    );
  const element = holder(range.startContainer);
  if (!element || element !== holder(range.endContainer)) return null;
  const offset = (container: Node, at: number) => {
    const before = document.createRange();
    before.selectNodeContents(element);
    before.setEnd(container, at);
    return before.toString().length;
  };
  const start = offset(range.startContainer, range.startOffset);
  const end = offset(range.endContainer, range.endOffset);
  const length = element.textContent?.length ?? 0;
  if (start >= end || end > length) return null;
  return { position: Number(element.getAttribute("data-segment-text")), start, end };
}

/** The transcript tab: segments with speakers and times, copying, and on the recording page editing. */
export function TranscriptView({
  recordingId,
  segments,
  speakerNames,
  transcriptState,
  isGlobalProcessing,
  readOnly = false,
}: TranscriptViewProps) {
  // A plain-text transcript has no server list to address, so it cannot be edited either.
  const addressable = segments.every((segment) => segment.rawIndex !== undefined);
  const editable = !readOnly && Boolean(recordingId) && addressable;
  const id = editable ? recordingId : null;
  const uid = useAuth().user?.uid;

  const editing = useSpeakerEditing(id, segments);
  const { editSegmentText, splitSegment } = useTranscriptSegmentEdits(id);
  const suggested = useQuery({
    queryKey: ["transcriptEdit", "extractedNames", id],
    queryFn: () => getSuggestedNames(id!),
    enabled: Boolean(id),
    retry: false,
  });
  const library = useQuery({
    queryKey: librarySpeakersQueryKey(uid),
    queryFn: () => getLibrarySpeakers(uid!),
    enabled: editable && Boolean(uid),
    retry: false,
  });
  const librarySpeakers = library.data ?? [];

  const [selectMode, setSelectMode] = useState(false);
  const [selectedState, setSelected] = useState<Set<number>>(new Set());
  const [copyOptions, setCopyOptions] = useState<CopyOptions>({
    includeSpeaker: true,
    includeTimestamps: false,
  });
  const [copyMenuOpen, setCopyMenuOpen] = useState(false);
  const [editState, setEdit] = useState<Editing | null>(null);
  const [textSelection, setTextSelection] = useState<TextSelection | null>(null);
  const [splitting, setSplitting] = useState(false);

  const byPosition = useMemo(
    () => new Map(segments.map((segment) => [segment.rawIndex ?? -1, segment])),
    [segments],
  );
  // Selected and edited positions that the transcript no longer has are dropped.
  const selected = useMemo(
    () => new Set([...selectedState].filter((position) => byPosition.has(position))),
    [selectedState, byPosition],
  );
  const edit = editState && byPosition.has(editState.position) ? editState : null;
  const byPositionRef = useRef(byPosition);
  const editRef = useRef(edit);
  useLayoutEffect(() => {
    byPositionRef.current = byPosition;
    editRef.current = edit;
  });

  useEffect(() => {
    if (!editable) return;
    const update = () => setTextSelection(readTextSelection());
    document.addEventListener("selectionchange", update);
    return () => document.removeEventListener("selectionchange", update);
  }, [editable]);

  const leaveSelectMode = useCallback(() => {
    setSelectMode(false);
    setSelected(new Set());
    setCopyMenuOpen(false);
  }, []);
  const flow = useSpeakerChangeFlow(editing, leaveSelectMode);
  const editDialogs = useSpeakerEditDialogs(editing, {
    suggestedNames: suggested.data,
    librarySpeakers,
    offerScope: true,
  });

  const runSplit = useCallback(
    async (position: number, parts: Part[] | null) => {
      if (!parts || splitting) return;
      window.getSelection()?.removeAllRanges();
      setSplitting(true);
      setEdit(null);
      await splitSegment(position, parts);
      setSplitting(false);
      setTextSelection(null);
    },
    [splitSegment, splitting],
  );

  const onStartEdit = useCallback((position: number, text: string) => {
    if (editRef.current?.position === position) return;
    setEdit({ position, before: text });
  }, []);
  const onEditInput = useCallback(() => undefined, []);
  const onLeave = useCallback(
    (position: number, text: string) => {
      const current = editRef.current;
      if (!current || current.position !== position) return;
      const outcome = editOutcome(text, current.before);
      if (outcome.kind === "blank") {
        toastError("Transcript text cannot be empty");
        return;
      }
      if (outcome.kind === "unchanged") {
        setEdit(null);
        return;
      }
      void editSegmentText(position, outcome.text).then((ok) => {
        if (ok && editRef.current?.position === position) setEdit(null);
      });
    },
    [editSegmentText],
  );
  const onCancel = useCallback(() => setEdit(null), []);
  const onEnter = useCallback(
    (position: number, text: string, caret: number) => {
      const segment = byPositionRef.current.get(position);
      if (segment) void runSplit(position, splitAtCaret(text, caret, splitSpeakerOf(segment)));
    },
    [runSplit],
  );
  const splitSelection = useCallback(
    (position: number) => {
      const range = readTextSelection() ?? textSelection;
      const segment = byPositionRef.current.get(position);
      const element = document.querySelector(`[data-segment-text="${position}"]`);
      if (!range || range.position !== position || !segment || !element) return;
      const text = element.textContent ?? "";
      void runSplit(
        position,
        splitAtSelection(text, range.start, range.end, splitSpeakerOf(segment)),
      );
    },
    [runSplit, textSelection],
  );
  const onToggle = useCallback((position: number) => {
    setSelected((current) => {
      const next = new Set(current);
      if (next.has(position)) next.delete(position);
      else next.add(position);
      return next;
    });
  }, []);
  const openFlow = flow.open;
  const onSpeakerClick = useCallback(
    (position: number) => {
      const segment = byPositionRef.current.get(position);
      openFlow([position], segment ? labelOfSegment(segment) || null : null);
    },
    [openFlow],
  );

  if (segments.length === 0) {
    if (isGlobalProcessing || transcriptState === "processing")
      return (
        <LoadingState
          title="Transcribing your audio"
          description="We're turning the conversation into searchable text."
        />
      );
    if (transcriptState === "error")
      return (
        <ErrorState
          title="Transcription unavailable"
          description="We couldn't transcribe this recording. Please try again."
        />
      );
    return (
      <ErrorState
        title="No Transcript Found."
        description="There's nothing to transcribe in this recording."
      />
    );
  }

  const copyAll = () =>
    writeClipboard(copyAllText(segments, speakerNames)).then(
      () => toastSuccess("Transcript copied to clipboard"),
      () => toastError("Unable to copy transcript"),
    );

  const copySelected = async () => {
    const text = copySelectedText(segments, selected, speakerNames, copyOptions);
    if (!text) return toastError("Nothing to copy");
    if (!navigator.clipboard?.writeText) return toastError("Copy not available");
    try {
      await navigator.clipboard.writeText(text);
      toastSuccess("Copied to clipboard");
      setCopyMenuOpen(false);
    } catch {
      toastError("Unable to copy");
    }
  };

  const changeSelected = () => {
    const positions = [...selected].sort((a, b) => a - b);
    const labels = new Set(positions.map((p) => labelOfSegment(byPosition.get(p))));
    flow.open(positions, labels.size === 1 ? [...labels][0] || null : null);
  };

  const count = flow.assignCount;
  return (
    <div className="flex flex-col" data-testid="transcript-view">
      <div className="flex items-center justify-between border-b border-neutral-100 pb-2">
        <span className="text-sm text-neutral-500">{`${segments.length} segments`}</span>
        <div className="flex items-center gap-2">
          <button
            type="button"
            onClick={() => void copyAll()}
            className="inline-flex items-center gap-1 rounded-full px-3 py-1 text-xs font-medium text-neutral-700 hover:bg-neutral-100"
          >
            <Copy size={12} aria-hidden /> Copy All
          </button>
          {editable && (
            <button
              type="button"
              onClick={() => {
                if (selectMode) leaveSelectMode();
                else {
                  (document.activeElement as HTMLElement | null)?.blur();
                  setEdit(null);
                  setCopyMenuOpen(false);
                  setSelectMode(true);
                }
              }}
              className="rounded-full border border-neutral-200 px-3 py-1 text-xs font-medium text-neutral-700 hover:bg-neutral-50"
            >
              {selectMode ? "Done selecting" : "Select segments"}
            </button>
          )}
        </div>
      </div>
      {selectMode && (
        <SelectionBar
          selectedCount={selected.size}
          allSelected={selected.size === segments.length}
          onSelectAll={() =>
            setSelected(
              selected.size === segments.length
                ? new Set()
                : new Set(segments.map((s) => s.rawIndex!)),
            )
          }
          onClear={() => setSelected(new Set())}
          copyOptions={copyOptions}
          onCopyOptionsChange={setCopyOptions}
          copyMenuOpen={copyMenuOpen}
          onCopyMenuOpenChange={setCopyMenuOpen}
          onCopy={() => void copySelected()}
          onChangeSpeaker={changeSelected}
        />
      )}
      <TranscriptRows
        segments={segments}
        renderRow={(segment, i) => {
          const position = segment.rawIndex ?? i;
          return (
            <TranscriptSegmentRow
              segment={segment}
              position={position}
              speakerName={segmentSpeakerName(labelOfSegment(segment), speakerNames)}
              editable={editable && !selectMode}
              selectMode={selectMode}
              checked={selected.has(position)}
              showSplitButton={editable && !selectMode && textSelection?.position === position}
              splitting={splitting}
              onToggle={onToggle}
              onSpeakerClick={onSpeakerClick}
              onSplitSelection={splitSelection}
              onStartEdit={onStartEdit}
              onEditInput={onEditInput}
              onLeave={onLeave}
              onCancel={onCancel}
              onEnter={onEnter}
              onSplitShortcut={splitSelection}
            />
          );
        }}
      />
      {editable && (
        <>
          <SpeakerAssignDialog
            open={flow.assignOpen}
            title={count > 1 ? "Change speakers" : "Change speaker"}
            description={count > 1 ? `Apply to ${count} segments` : "Select a speaker"}
            speakers={editing.speakers}
            librarySpeakers={librarySpeakers}
            isLoading={editing.loading}
            error={editing.error}
            onDirectAssign={(speakerId) => void flow.directAssign(speakerId)}
            onCreateAndAssign={(name) => void flow.createAndAssign(name)}
            onAssignLibrarySpeaker={(speaker) => void flow.assignLibrarySpeaker(speaker)}
            onClose={flow.closeAssign}
            onRename={editDialogs.openRename}
            onDelete={editDialogs.openDelete}
            onMerge={editDialogs.openMerge}
          />
          <ReassignSpeakerDialog
            open={flow.prompt !== null}
            oldSpeakerName={flow.prompt?.oldName}
            newSpeakerName={flow.prompt?.newName}
            selectedCount={flow.prompt?.selectedCount ?? 0}
            totalCount={flow.prompt?.totalCount ?? 0}
            isLoading={flow.assigning}
            onReplaceAll={() => void flow.replaceAll()}
            onReplaceSelected={() => void flow.replaceSelected()}
            onCancel={flow.cancelPrompt}
          />
          {editDialogs.dialogs}
        </>
      )}
    </div>
  );
}
