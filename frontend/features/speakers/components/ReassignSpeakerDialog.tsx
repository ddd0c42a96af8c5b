import { ArrowRight } from "lucide-react";
import { useState } from "react";
import { ModalFrame } from "../../../shared/components/ModalFrame";
import { ScopeChoice } from "./ScopeChoice";

export interface ReassignSpeakerDialogProps {
  open: boolean;
  oldSpeakerName?: string;
  newSpeakerName?: string;
  selectedCount: number;
  totalCount: number;
  isLoading?: boolean;
  onReplaceAll: () => void;
  onReplaceSelected: () => void;
  onCancel: () => void;
}

/** All segments of a speaker, or only the selected ones. */
export function ReassignSpeakerDialog(props: ReassignSpeakerDialogProps) {
  // Mounted afresh on each opening, so the choice starts on "all segments" every time.
  if (!props.open) return null;
  return <OpenReassignDialog {...props} />;
}

function OpenReassignDialog({
  oldSpeakerName,
  newSpeakerName,
  selectedCount,
  totalCount,
  isLoading = false,
  onReplaceAll,
  onReplaceSelected,
  onCancel,
}: ReassignSpeakerDialogProps) {
  const [choice, setChoice] = useState<"all" | "selected">("all");
  const oldName = oldSpeakerName || "this speaker";
  const newName = newSpeakerName || "new speaker";
  const options = [
    {
      id: "all" as const,
      title: `All segments of ${oldName} (${totalCount})`,
      detail: "Replace in every segment of this recording",
    },
    {
      id: "selected" as const,
      title: `This segment only (${selectedCount})`,
      detail: "Only replace the segments you selected",
    },
  ];
  return (
    <ModalFrame portal title="Reassign Speaker" onClose={onCancel}>
      <p className="mb-4 flex items-center gap-2 text-sm font-medium text-neutral-800">
        <span>{oldName}</span>
        <ArrowRight size={14} aria-hidden />
        <span>{newName}</span>
      </p>
      <ScopeChoice<"all" | "selected">
        name="reassign-scope"
        options={options}
        value={choice}
        onChange={setChoice}
        className="mb-4"
      />
      <button
        type="button"
        disabled={isLoading}
        onClick={choice === "all" ? onReplaceAll : onReplaceSelected}
        className="self-end rounded-full bg-neutral-900 px-4 py-2 text-sm font-medium text-white disabled:opacity-50"
      >
        {isLoading ? "Updating..." : "Update"}
      </button>
    </ModalFrame>
  );
}
