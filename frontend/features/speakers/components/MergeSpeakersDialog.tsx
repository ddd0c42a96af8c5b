import { ArrowLeft, ChevronDown } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import {
  defaultFinalSpeaker,
  mergeListOrder,
  mergeRequest,
  type MergeCandidate,
} from "../lib/merge-steps";
import { speakerColor } from "../lib/speaker-records";
import { ModalFrame } from "../../../shared/components/ModalFrame";

export interface MergeSpeakersDialogProps {
  open: boolean;
  speakers: MergeCandidate[];
  initialTargetSpeakerId?: string | null;
  isMerging?: boolean;
  onConfirm: (targetId: string, sourceIds: string[]) => void;
  onCancel: () => void;
}

/** Two steps: who is the same person, then whose name stays. */
export function MergeSpeakersDialog(props: MergeSpeakersDialogProps) {
  if (!props.open) return null;
  return <OpenMergeDialog {...props} />;
}

function OpenMergeDialog({
  speakers,
  initialTargetSpeakerId,
  isMerging = false,
  onConfirm,
  onCancel,
}: MergeSpeakersDialogProps) {
  const [selected, setSelected] = useState<Set<string>>(
    () => new Set(initialTargetSpeakerId ? [initialTargetSpeakerId] : []),
  );
  const [finalId, setFinalId] = useState<string | null>(null);
  const [step, setStep] = useState<1 | 2>(1);
  const [pickerOpen, setPickerOpen] = useState(false);
  const picker = useRef<HTMLDivElement>(null);
  const ordered = mergeListOrder(speakers);
  const shownName = (speaker: MergeCandidate) => speaker.name || speaker.label;
  const final = speakers.find((speaker) => speaker.speakerId === finalId);

  useEffect(() => {
    if (!pickerOpen) return;
    const outside = (event: MouseEvent) => {
      if (!picker.current?.contains(event.target as Node)) setPickerOpen(false);
    };
    document.addEventListener("mousedown", outside);
    return () => document.removeEventListener("mousedown", outside);
  }, [pickerOpen]);

  const toggle = (id: string) =>
    setSelected((current) => {
      const next = new Set(current);
      if (next.has(id)) next.delete(id);
      else next.add(id);
      return next;
    });

  if (step === 1) {
    return (
      <ModalFrame
        portal
        title="Merge Speaker"
        description="Choose speakers that are the same person"
        onClose={onCancel}
      >
        <ul className="mb-4 flex max-h-80 flex-col gap-1 overflow-y-auto">
          {ordered.map((speaker, position) => (
            <li key={speaker.speakerId}>
              <label className="flex cursor-pointer items-center gap-3 rounded-xl px-3 py-2 hover:bg-neutral-50">
                <input
                  type="checkbox"
                  checked={selected.has(speaker.speakerId)}
                  onChange={() => toggle(speaker.speakerId)}
                />
                <span className="text-sm font-medium" style={{ color: speakerColor(position) }}>
                  {shownName(speaker)}
                </span>
              </label>
            </li>
          ))}
        </ul>
        <button
          type="button"
          disabled={selected.size < 2}
          onClick={() => {
            setFinalId(defaultFinalSpeaker(speakers, selected));
            setStep(2);
          }}
          className="self-end rounded-full bg-neutral-900 px-4 py-2 text-sm font-medium text-white disabled:opacity-50"
        >
          Next
        </button>
      </ModalFrame>
    );
  }

  const request = mergeRequest(finalId, selected);
  return (
    <ModalFrame
      portal
      title="Merge Speaker"
      description="Choose the final speaker name"
      onClose={onCancel}
      headerStart={
        <button
          type="button"
          aria-label="Back"
          onClick={() => setStep(1)}
          className="rounded-full p-1 hover:bg-neutral-100"
        >
          <ArrowLeft size={18} aria-hidden />
        </button>
      }
    >
      <span className="mb-1 text-sm font-medium text-neutral-800">Final Person</span>
      <div ref={picker} className="relative mb-5">
        <button
          type="button"
          aria-haspopup="listbox"
          aria-expanded={pickerOpen}
          onClick={() => setPickerOpen(!pickerOpen)}
          className="flex w-full items-center justify-between rounded-xl border border-neutral-200 px-3 py-2 text-sm"
        >
          {final ? shownName(final) : "Select"}
          <ChevronDown size={14} aria-hidden />
        </button>
        {pickerOpen && (
          <ul
            role="listbox"
            className="absolute z-10 mt-1 w-full rounded-xl border border-neutral-200 bg-white py-1 shadow-lg"
          >
            {mergeListOrder(speakers.filter((s) => selected.has(s.speakerId))).map((speaker) => (
              <li
                key={speaker.speakerId}
                role="option"
                aria-selected={speaker.speakerId === finalId}
                tabIndex={0}
                onClick={() => {
                  setFinalId(speaker.speakerId);
                  setPickerOpen(false);
                }}
                onKeyDown={(event) => {
                  if (event.key !== "Enter" && event.key !== " ") return;
                  event.preventDefault();
                  setFinalId(speaker.speakerId);
                  setPickerOpen(false);
                }}
                className="cursor-pointer px-3 py-2 text-sm hover:bg-neutral-50"
              >
                {shownName(speaker)}
              </li>
            ))}
          </ul>
        )}
      </div>
      <button
        type="button"
        disabled={!finalId || isMerging}
        onClick={() => {
          if (request) onConfirm(request.targetId, request.sourceIds);
        }}
        className="self-end rounded-full bg-neutral-900 px-4 py-2 text-sm font-medium text-white disabled:opacity-50"
      >
        {isMerging ? "Merging..." : "Merge Speaker"}
      </button>
    </ModalFrame>
  );
}
