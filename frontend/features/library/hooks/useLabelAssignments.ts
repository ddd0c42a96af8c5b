import { useEffect, useRef, useState } from "react";
import type { RecordingTag } from "../../../shared/types/recording";
import { addTagToRecording, removeTagFromRecording } from "../api/tags";
import { type AssignmentListener, LabelAssignments } from "../lib/label-assignments";

/**
 * One recording's label assignments, made at mount from the tags it starts with (mount the
 * user again, by key, for another recording); `given` shares one made elsewhere.
 */
export function useLabelAssignments(
  recordingId: string,
  initialTags: readonly RecordingTag[] | null | undefined,
  given?: LabelAssignments,
): LabelAssignments {
  const [own] = useState(() => given ?? create(recordingId, initialTags));
  return given ?? own;
}

function create(recordingId: string, tags: readonly RecordingTag[] | null | undefined) {
  return new LabelAssignments(
    (tags ?? []).map((tag) => tag.id),
    (tagId, assigned) =>
      assigned ? addTagToRecording(tagId, recordingId) : removeTagFromRecording(tagId, recordingId),
  );
}

/** Listens for as long as the component is mounted; the listener may change each render. */
export function useAssignmentListener(assignments: LabelAssignments, listener: AssignmentListener) {
  const latest = useRef(listener);
  useEffect(() => {
    latest.current = listener;
  });
  useEffect(
    () =>
      assignments.subscribe({
        onChange: (selected) => latest.current.onChange(selected),
        onFailure: (tagId, assigned, error) => latest.current.onFailure(tagId, assigned, error),
      }),
    [assignments],
  );
}
