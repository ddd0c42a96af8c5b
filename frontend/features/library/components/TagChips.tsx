import { Tags } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import type { RecordingTag } from "../../../shared/types/recording";
import { useAssignmentListener, useLabelAssignments } from "../hooks/useLabelAssignments";
import { sortLabels } from "../lib/label-names";
import { LabelPicker } from "./LabelPicker";
import { TagChip } from "./TagChip";

export interface TagChipsProps {
  recordingId: string;
  tags: RecordingTag[] | null | undefined;
  onTagsChange(tags: RecordingTag[]): void;
}

/**
 * A recording's labels as removable chips, and the picker that changes them. Mount it by key
 * per recording: the assignments it starts from are the tags of its first render.
 */
export function TagChips({ recordingId, tags, onTagsChange }: TagChipsProps) {
  const [pickerOpen, setPickerOpen] = useState(false);
  const assignments = useLabelAssignments(recordingId, tags);
  // Every label this recording has shown, so a rolled-back removal can name its label again.
  const known = useRef(new Map<string, RecordingTag>());
  useEffect(() => {
    for (const tag of tags ?? []) known.current.set(tag.id, tag);
  }, [tags]);

  useAssignmentListener(assignments, {
    onChange: (selected) => {
      // While open, the picker reports with the labels it loaded.
      if (pickerOpen) return;
      onTagsChange([...known.current.values()].filter((tag) => selected.has(tag.id)));
    },
    onFailure: (_tagId, _assigned, error) => {
      if (!pickerOpen) console.error("Error removing tag:", error);
    },
  });

  return (
    <div className="relative flex flex-wrap items-center gap-1">
      {sortLabels(tags ?? []).map((tag) => (
        <TagChip key={tag.id} tag={tag} onRemove={() => void assignments.set(tag.id, false)} />
      ))}
      <button
        type="button"
        className="inline-flex items-center gap-1 rounded-full border border-neutral-200 px-2 py-0.5 text-xs text-neutral-600 hover:bg-neutral-50"
        // The open picker closes on a press outside it; this press toggles it instead.
        onMouseDown={(event) => event.stopPropagation()}
        onClick={() => setPickerOpen((open) => !open)}
      >
        <Tags className="size-3" aria-hidden />
        Select Labels
      </button>
      {pickerOpen && (
        <div className="absolute top-full left-0">
          <LabelPicker
            recordingId={recordingId}
            tags={tags}
            assignments={assignments}
            onClose={() => setPickerOpen(false)}
            onTagsUpdate={(next) => {
              for (const tag of next) known.current.set(tag.id, tag);
              onTagsChange(next);
            }}
          />
        </div>
      )}
    </div>
  );
}
