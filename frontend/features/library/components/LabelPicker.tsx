import { Loader2 } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { toastError } from "../../../shared/lib/toasts";
import type { RecordingTag } from "../../../shared/types/recording";
import { fetchTags } from "../api/tags";
import { useAssignmentListener, useLabelAssignments } from "../hooks/useLabelAssignments";
import type { LabelAssignments } from "../lib/label-assignments";
import { LabelEditList } from "./LabelEditList";

export interface LabelPickerProps {
  recordingId: string;
  tags: RecordingTag[] | null | undefined;
  onClose(): void;
  onTagsUpdate(tags: RecordingTag[]): void;
  /** Shared with the chips beside it, so both change one label in turn. */
  assignments?: LabelAssignments;
}

/** Assigns labels to one recording, and creates, renames and deletes labels. */
export function LabelPicker(props: LabelPickerProps) {
  const { recordingId, tags, onClose, onTagsUpdate } = props;
  const [labels, setLabels] = useState<RecordingTag[]>([]);
  const [loading, setLoading] = useState(true);
  const [selected, setSelected] = useState<ReadonlySet<string>>(() =>
    props.assignments ? props.assignments.selected() : new Set((tags ?? []).map((tag) => tag.id)),
  );
  const labelsRef = useRef(labels);
  useEffect(() => {
    labelsRef.current = labels;
  });
  const justCreated = useRef(new Set<string>());

  const report = (ids: ReadonlySet<string>, list = labelsRef.current) =>
    onTagsUpdate(list.filter((label) => ids.has(label.id)));

  const assignments = useLabelAssignments(recordingId, tags, props.assignments);
  useAssignmentListener(assignments, {
    onChange: (ids) => {
      setSelected(new Set(ids));
      report(ids);
    },
    onFailure: (tagId) => {
      const created = justCreated.current.delete(tagId);
      toastError(created ? "Failed to add label to recording" : "Failed to update label");
    },
  });

  useEffect(() => {
    let live = true;
    fetchTags()
      .then((loaded) => {
        if (!live) return;
        labelsRef.current = loaded;
        setLabels(loaded);
      })
      .catch(() => live && toastError("Failed to load labels"))
      .finally(() => live && setLoading(false));
    return () => {
      live = false;
    };
  }, []);

  const panel = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const press = (event: MouseEvent) => {
      if (panel.current && !panel.current.contains(event.target as Node)) onClose();
    };
    const key = (event: KeyboardEvent) => event.key === "Escape" && onClose();
    document.addEventListener("mousedown", press);
    document.addEventListener("keydown", key);
    return () => {
      document.removeEventListener("mousedown", press);
      document.removeEventListener("keydown", key);
    };
  }, [onClose]);

  const toggle = (id: string) => {
    if (!labels.some((label) => label.id === id)) return;
    void assignments.toggle(id);
  };

  const setList = (list: RecordingTag[]) => {
    labelsRef.current = list;
    setLabels(list);
  };

  const onCreated = (tag: RecordingTag) => {
    setList([...labelsRef.current, tag]);
    justCreated.current.add(tag.id);
    void assignments.set(tag.id, true).then(() => justCreated.current.delete(tag.id));
  };

  const onRenamed = (id: string, answer: RecordingTag) => {
    const list = labelsRef.current.map((item) =>
      item.id === id ? { ...item, name: answer.name, color: answer.color } : item,
    );
    setList(list);
    if (assignments.isSelected(id)) report(assignments.selected(), list);
  };

  const onDeleting = (label: RecordingTag) => {
    const before = labelsRef.current;
    setList(before.filter((item) => item.id !== label.id));
    const wasSelected = assignments.forget(label.id);
    return () => {
      setList(before);
      assignments.restore(label.id, wasSelected);
    };
  };

  return (
    <div
      ref={panel}
      role="dialog"
      aria-label="Labels"
      className="absolute z-30 mt-1 w-64 rounded-xl border border-neutral-200 bg-white p-2 shadow-lg"
    >
      {loading ? (
        <div className="flex justify-center p-3">
          <Loader2 className="size-4 animate-spin text-neutral-500" aria-label="Loading labels" />
        </div>
      ) : (
        <LabelEditList
          labels={labels}
          isChosen={(id) => selected.has(id)}
          onToggle={toggle}
          onCreated={onCreated}
          onRenamed={onRenamed}
          onDeleting={onDeleting}
        />
      )}
    </div>
  );
}
