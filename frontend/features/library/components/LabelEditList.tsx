import { Check, MoreHorizontal, Plus } from "lucide-react";
import { useState } from "react";
import { toastError, toastSuccess } from "../../../shared/lib/toasts";
import type { RecordingTag } from "../../../shared/types/recording";
import { createTag, deleteTag, renameTag } from "../api/tags";
import { colourForRename, nameTaken, sortLabels } from "../lib/label-names";

export interface LabelEditListProps {
  labels: RecordingTag[];
  isChosen(id: string): boolean;
  onToggle(id: string): void;
  /** A label the server made; no list holds it yet. */
  onCreated(tag: RecordingTag): void;
  onRenamed(id: string, answer: RecordingTag): void;
  /** Takes the label out before the server is asked; the returned undo runs if it refuses. */
  onDeleting(label: RecordingTag): () => void;
}

// The name inputs open on a press of the user's, so taking the focus is what they expect.
const focusOnMount = (input: HTMLInputElement | null) => input?.focus();

function NameForm(props: {
  value: string;
  onChange(value: string): void;
  onSubmit(): void;
  onCancel(): void;
  busy: boolean;
  submitLabel: string;
  className: string;
  fieldLabel?: string;
  placeholder?: string;
}) {
  return (
    <form
      className={props.className}
      onSubmit={(event) => {
        event.preventDefault();
        props.onSubmit();
      }}
    >
      <input
        ref={focusOnMount}
        aria-label={props.fieldLabel}
        placeholder={props.placeholder}
        className="min-w-0 flex-1 rounded border border-neutral-300 px-1 text-sm"
        value={props.value}
        onChange={(event) => props.onChange(event.target.value)}
        onKeyDown={(event) => {
          if (event.key !== "Escape") return;
          // The list's own popover closes on Escape; here it only leaves the field.
          event.stopPropagation();
          event.preventDefault();
          props.onCancel();
        }}
      />
      <button type="submit" className="text-sm text-neutral-900">
        {props.busy ? "..." : props.submitLabel}
      </button>
    </form>
  );
}

/** The label list with its checkboxes, and the making, renaming and deleting of labels. */
export function LabelEditList(props: LabelEditListProps) {
  const { labels, isChosen, onToggle } = props;
  const [adding, setAdding] = useState(false);
  const [newName, setNewName] = useState("");
  const [busy, setBusy] = useState(false);
  const [menuFor, setMenuFor] = useState<string | null>(null);
  const [renaming, setRenaming] = useState<{ id: string; value: string } | null>(null);

  const create = async () => {
    const name = newName.trim();
    if (name === "" || busy) return;
    if (nameTaken(labels, name)) return void toastError("Label already exists");
    setBusy(true);
    try {
      props.onCreated(await createTag({ name }));
      setNewName("");
      setAdding(false);
      toastSuccess("Label created");
    } catch {
      toastError("Failed to create label");
    } finally {
      setBusy(false);
    }
  };

  const rename = async () => {
    if (!renaming || busy) return;
    const name = renaming.value.trim();
    const label = labels.find((item) => item.id === renaming.id);
    if (name === "" || !label) return;
    if (nameTaken(labels, name, label.id)) return void toastError("Label already exists");
    setBusy(true);
    try {
      props.onRenamed(label.id, await renameTag(label.id, name, colourForRename(label.color)));
      setRenaming(null);
      toastSuccess("Label renamed");
    } catch {
      toastError("Failed to rename label");
    } finally {
      setBusy(false);
    }
  };

  const remove = (label: RecordingTag) => {
    setMenuFor(null);
    const undo = props.onDeleting(label);
    deleteTag(label.id).catch(() => {
      undo();
      toastError("Failed to delete label");
    });
  };

  return (
    <>
      <ul className="flex max-h-64 flex-col overflow-y-auto">
        {sortLabels(labels).map((label) => (
          <li key={label.id} className="relative flex items-center gap-1">
            {renaming?.id === label.id ? (
              <NameForm
                className="flex flex-1 gap-1 p-1"
                fieldLabel="Label name"
                value={renaming.value}
                onChange={(value) => setRenaming({ id: label.id, value })}
                onSubmit={() => void rename()}
                onCancel={() => setRenaming(null)}
                busy={busy}
                submitLabel="Save"
              />
            ) : (
              <>
                <button
                  type="button"
                  role="menuitemcheckbox"
                  aria-checked={isChosen(label.id)}
                  className="flex flex-1 items-center gap-2 rounded px-2 py-1 text-left text-sm hover:bg-neutral-100"
                  onClick={() => onToggle(label.id)}
                >
                  <span className="flex size-4 items-center justify-center rounded border border-neutral-300">
                    {isChosen(label.id) && <Check className="size-3" aria-hidden />}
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
      {adding ? (
        <NameForm
          className="mt-1 flex gap-1 border-t border-neutral-100 p-1 pt-2"
          placeholder="Label name"
          value={newName}
          onChange={setNewName}
          onSubmit={() => void create()}
          onCancel={() => setAdding(false)}
          busy={busy}
          submitLabel="Add"
        />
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
    </>
  );
}
