import { Check, Loader2, MoreHorizontal, Plus } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { toastError, toastSuccess } from "../../../shared/lib/toasts";
import type { RecordingTag } from "../../../shared/types/recording";
import { createTag, deleteTag, fetchTags, renameTag } from "../api/tags";
import { useAssignmentListener, useLabelAssignments } from "../hooks/useLabelAssignments";
import type { LabelAssignments } from "../lib/label-assignments";
import { colourForRename, nameTaken, sortLabels } from "../lib/label-names";

export interface LabelPickerProps {
  recordingId: string;
  tags: RecordingTag[] | null | undefined;
  onClose(): void;
  onTagsUpdate(tags: RecordingTag[]): void;
  /** Shared with the chips beside it, so both change one label in turn. */
  assignments?: LabelAssignments;
}

// The name inputs open on a press of the user's, so taking the focus is what they expect.
const focusOnMount = (input: HTMLInputElement | null) => input?.focus();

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

  const [adding, setAdding] = useState(false);
  const [newName, setNewName] = useState("");
  const [creating, setCreating] = useState(false);
  const submitNew = async () => {
    const name = newName.trim();
    if (name === "" || creating) return;
    if (nameTaken(labels, name)) {
      toastError("Label already exists");
      return;
    }
    setCreating(true);
    try {
      const tag = await createTag({ name });
      const list = [...labelsRef.current, tag];
      labelsRef.current = list;
      setLabels(list);
      justCreated.current.add(tag.id);
      void assignments.set(tag.id, true).then(() => justCreated.current.delete(tag.id));
      setNewName("");
      setAdding(false);
      toastSuccess("Label created");
    } catch {
      toastError("Failed to create label");
    } finally {
      setCreating(false);
    }
  };

  const [menuFor, setMenuFor] = useState<string | null>(null);
  const [renaming, setRenaming] = useState<{ id: string; value: string } | null>(null);
  const [saving, setSaving] = useState(false);
  const submitRename = async () => {
    if (!renaming || saving) return;
    const name = renaming.value.trim();
    const label = labels.find((item) => item.id === renaming.id);
    if (name === "" || !label) return;
    if (nameTaken(labels, name, label.id)) {
      toastError("Label already exists");
      return;
    }
    setSaving(true);
    try {
      const answer = await renameTag(label.id, name, colourForRename(label.color));
      const list = labelsRef.current.map((item) =>
        item.id === label.id ? { ...item, name: answer.name, color: answer.color } : item,
      );
      labelsRef.current = list;
      setLabels(list);
      if (assignments.isSelected(label.id)) report(assignments.selected(), list);
      setRenaming(null);
      toastSuccess("Label renamed");
    } catch {
      toastError("Failed to rename label");
    } finally {
      setSaving(false);
    }
  };

  const remove = (label: RecordingTag) => {
    const before = labelsRef.current;
    const list = before.filter((item) => item.id !== label.id);
    labelsRef.current = list;
    setLabels(list);
    setMenuFor(null);
    const wasSelected = assignments.forget(label.id);
    deleteTag(label.id).catch(() => {
      labelsRef.current = before;
      setLabels(before);
      assignments.restore(label.id, wasSelected);
      toastError("Failed to delete label");
    });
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
        <ul className="flex max-h-64 flex-col overflow-y-auto">
          {sortLabels(labels).map((label) => (
            <li key={label.id} className="group relative flex items-center gap-1">
              {renaming?.id === label.id ? (
                <form
                  className="flex flex-1 gap-1 p-1"
                  onSubmit={(event) => {
                    event.preventDefault();
                    void submitRename();
                  }}
                >
                  <input
                    ref={focusOnMount}
                    aria-label="Label name"
                    className="min-w-0 flex-1 rounded border border-neutral-300 px-1 text-sm"
                    value={renaming.value}
                    onChange={(event) => setRenaming({ id: label.id, value: event.target.value })}
                    onKeyDown={(event) => {
                      if (event.key === "Escape") {
                        event.stopPropagation();
                        setRenaming(null);
                      }
                    }}
                  />
                  <button type="submit" className="text-sm text-neutral-900">
                    {saving ? "..." : "Save"}
                  </button>
                </form>
              ) : (
                <>
                  <button
                    type="button"
                    role="menuitemcheckbox"
                    aria-checked={selected.has(label.id)}
                    className="flex flex-1 items-center gap-2 rounded px-2 py-1 text-left text-sm hover:bg-neutral-100"
                    onClick={() => toggle(label.id)}
                  >
                    <span className="flex size-4 items-center justify-center rounded border border-neutral-300">
                      {selected.has(label.id) && <Check className="size-3" aria-hidden />}
                    </span>
                    <span className="truncate">{label.name}</span>
                  </button>
                  <button
                    type="button"
                    aria-label={`${label.name} options`}
                    className="rounded p-1 text-neutral-500 hover:bg-neutral-100"
                    onClick={() => setMenuFor(menuFor === label.id ? null : label.id)}
                  >
                    <MoreHorizontal className="size-4" aria-hidden />
                  </button>
                  {menuFor === label.id && (
                    <div className="absolute top-7 right-0 z-40 flex flex-col rounded-lg border border-neutral-200 bg-white py-1 text-sm shadow">
                      <button
                        type="button"
                        className="px-3 py-1 text-left hover:bg-neutral-100"
                        onClick={() => {
                          setMenuFor(null);
                          setRenaming({ id: label.id, value: label.name });
                        }}
                      >
                        Rename
                      </button>
                      <button
                        type="button"
                        className="px-3 py-1 text-left text-red-600 hover:bg-neutral-100"
                        onClick={() => remove(label)}
                      >
                        Delete
                      </button>
                    </div>
                  )}
                </>
              )}
            </li>
          ))}
        </ul>
      )}
      {adding ? (
        <form
          className="mt-1 flex gap-1 border-t border-neutral-100 p-1 pt-2"
          onSubmit={(event) => {
            event.preventDefault();
            void submitNew();
          }}
        >
          <input
            ref={focusOnMount}
            placeholder="Label name"
            className="min-w-0 flex-1 rounded border border-neutral-300 px-1 text-sm"
            value={newName}
            onChange={(event) => setNewName(event.target.value)}
            onKeyDown={(event) => {
              if (event.key === "Escape") {
                event.stopPropagation();
                setAdding(false);
              }
            }}
          />
          <button type="submit" className="text-sm text-neutral-900">
            {creating ? "..." : "Add"}
          </button>
        </form>
      ) : (
        <button
          type="button"
          className="mt-1 flex w-full items-center gap-1 border-t border-neutral-100 px-2 pt-2 text-sm text-neutral-700"
          onClick={() => setAdding(true)}
        >
          <Plus className="size-4" aria-hidden />
          Add Label
        </button>
      )}
    </div>
  );
}
