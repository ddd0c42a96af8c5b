import { Check, Loader2, MoreHorizontal, Plus } from "lucide-react";
import { useState } from "react";
import type { RecordingsFilter } from "../../../chrome";
import { toastError, toastSuccess } from "../../../../shared/lib/toasts";
import type { RecordingTag } from "../../../../shared/types/recording";
import { createTag, deleteTag, renameTag } from "../../api/tags";
import { toggleFilterLabel, withoutFilterLabel } from "../../lib/filter-edits";
import { colourForRename, nameTaken, sortLabels } from "../../lib/label-names";

export interface FilterLabelsProps {
  labels: RecordingTag[] | null;
  setLabels(update: (labels: RecordingTag[]) => RecordingTag[]): void;
  filter: RecordingsFilter;
  onFilterChange(filter: RecordingsFilter): void;
}

const focusOnMount = (input: HTMLInputElement | null) => input?.focus();

/** The filter's label list: choose labels, and make, rename and delete them. */
export function FilterLabels({ labels, setLabels, filter, onFilterChange }: FilterLabelsProps) {
  const [adding, setAdding] = useState(false);
  const [newName, setNewName] = useState("");
  const [busy, setBusy] = useState(false);
  const [menuFor, setMenuFor] = useState<string | null>(null);
  const [renaming, setRenaming] = useState<{ id: string; value: string } | null>(null);

  if (labels === null) {
    return (
      <div className="flex justify-center p-4">
        <Loader2 className="size-4 animate-spin text-neutral-500" aria-label="Loading labels" />
      </div>
    );
  }

  const create = async () => {
    const name = newName.trim();
    if (name === "" || busy) return;
    if (nameTaken(labels, name)) return void toastError("Label already exists");
    setBusy(true);
    try {
      const tag = await createTag({ name });
      // Made here to be found later: it joins the list but is not chosen.
      setLabels((list) => [...list, tag]);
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
      const answer = await renameTag(label.id, name, colourForRename(label.color));
      setLabels((list) =>
        list.map((item) => (item.id === label.id ? { ...item, ...answer, id: label.id } : item)),
      );
      if (filter.selectedTagIds.includes(label.id)) {
        onFilterChange({ ...filter, tagNames: { ...filter.tagNames, [label.id]: answer.name } });
      }
      setRenaming(null);
      toastSuccess("Label renamed");
    } catch {
      toastError("Failed to rename label");
    } finally {
      setBusy(false);
    }
  };

  const remove = (label: RecordingTag) => {
    const earlier = filter;
    setMenuFor(null);
    setLabels((list) => list.filter((item) => item.id !== label.id));
    if (earlier.selectedTagIds.includes(label.id))
      onFilterChange(withoutFilterLabel(earlier, label.id));
    deleteTag(label.id).catch(() => {
      setLabels((list) => (list.some((item) => item.id === label.id) ? list : [...list, label]));
      onFilterChange(earlier);
      toastError("Failed to delete label");
    });
  };

  return (
    <div className="flex w-64 flex-col p-1">
      <ul className="flex max-h-64 flex-col overflow-y-auto">
        {sortLabels(labels).map((label) => {
          const chosen = filter.selectedTagIds.includes(label.id);
          return (
            <li key={label.id} className="relative flex items-center gap-1">
              {renaming?.id === label.id ? (
                <form
                  className="flex flex-1 gap-1 p-1"
                  onSubmit={(event) => {
                    event.preventDefault();
                    void rename();
                  }}
                >
                  <input
                    ref={focusOnMount}
                    aria-label="Label name"
                    className="min-w-0 flex-1 rounded border border-neutral-300 px-1 text-sm"
                    value={renaming.value}
                    onChange={(event) => setRenaming({ id: label.id, value: event.target.value })}
                    onKeyDown={(event) => {
                      if (event.key !== "Escape") return;
                      event.stopPropagation();
                      setRenaming(null);
                    }}
                  />
                  <button type="submit" className="text-sm">
                    Save
                  </button>
                </form>
              ) : (
                <>
                  <button
                    type="button"
                    role="menuitemcheckbox"
                    aria-checked={chosen}
                    className="flex flex-1 items-center gap-2 rounded px-2 py-1 text-left text-sm hover:bg-neutral-100"
                    onClick={() => onFilterChange(toggleFilterLabel(filter, label.id, labels))}
                  >
                    <span className="flex size-4 items-center justify-center rounded border border-neutral-300">
                      {chosen && <Check className="size-3" aria-hidden />}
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
                    <div className="absolute top-7 right-0 z-10 flex flex-col rounded-lg border border-neutral-200 bg-white py-1 text-sm shadow">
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
          );
        })}
      </ul>
      {adding ? (
        <form
          className="mt-1 flex gap-1 border-t border-neutral-100 p-1 pt-2"
          onSubmit={(event) => {
            event.preventDefault();
            void create();
          }}
        >
          <input
            ref={focusOnMount}
            placeholder="Label name"
            className="min-w-0 flex-1 rounded border border-neutral-300 px-1 text-sm"
            value={newName}
            onChange={(event) => setNewName(event.target.value)}
            onKeyDown={(event) => {
              if (event.key !== "Escape") return;
              event.stopPropagation();
              setAdding(false);
            }}
          />
          <button type="submit" className="text-sm">
            Add
          </button>
        </form>
      ) : (
        <button
          type="button"
          className="mt-1 flex items-center gap-1 border-t border-neutral-100 px-2 pt-2 text-sm text-neutral-700"
          onClick={() => setAdding(true)}
        >
          <Plus className="size-4" aria-hidden />
          Add Label
        </button>
      )}
    </div>
  );
}
