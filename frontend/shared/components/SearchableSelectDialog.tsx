import { Check, Loader2, X } from "lucide-react";
import { useState } from "react";

export interface SearchableSelectDialogProps<T extends Record<string, unknown>> {
  title: string;
  options: readonly T[];
  selectedValue: unknown;
  onSelect: (value: unknown) => void;
  onClose: () => void;
  valueKey: keyof T & string;
  labelKey: keyof T & string;
  isLoading?: boolean;
  isUpdating?: boolean;
}

/** The options whose label holds the search text, ignoring case; all of them for a blank search. */
export function filterOptions<T extends Record<string, unknown>>(
  options: readonly T[],
  labelKey: keyof T & string,
  search: string,
): T[] {
  const wanted = search.trim().toLowerCase();
  if (!wanted) return [...options];
  return options.filter((option) =>
    String(option[labelKey] ?? "")
      .toLowerCase()
      .includes(wanted),
  );
}

/** A modal choice among many options, with a search field. */
export function SearchableSelectDialog<T extends Record<string, unknown>>(
  props: SearchableSelectDialogProps<T>,
) {
  const {
    title,
    options,
    selectedValue,
    onSelect,
    onClose,
    valueKey,
    labelKey,
    isLoading = false,
    isUpdating = false,
  } = props;
  const [search, setSearch] = useState("");
  const shown = filterOptions(options, labelKey, search);
  return (
    <div
      className="fixed inset-0 z-50 flex items-center justify-center bg-black/40 p-6"
      role="presentation"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <div
        role="dialog"
        aria-modal="true"
        aria-label={title}
        className="flex max-h-[70vh] w-full max-w-md flex-col rounded-2xl bg-white p-4 shadow-xl"
      >
        <div className="mb-3 flex items-center justify-between">
          <h2 className="text-base font-semibold">{title}</h2>
          <button
            type="button"
            aria-label="Close"
            onClick={onClose}
            className="rounded p-1 hover:bg-neutral-100"
          >
            <X size={16} aria-hidden />
          </button>
        </div>
        <input
          type="search"
          placeholder="Search..."
          aria-label="Search"
          value={search}
          onChange={(event) => setSearch(event.target.value)}
          className="mb-3 rounded-lg border border-neutral-200 px-3 py-2 text-sm"
        />
        <div className="min-h-0 flex-1 overflow-y-auto">
          {isLoading ? (
            <div className="flex justify-center py-6" role="status" aria-label="Loading">
              <Loader2 size={18} className="animate-spin" aria-hidden />
            </div>
          ) : options.length === 0 ? (
            <p className="py-6 text-center text-sm text-neutral-500">No options available</p>
          ) : shown.length === 0 ? (
            <p className="py-6 text-center text-sm text-neutral-500">No results found</p>
          ) : (
            shown.map((option) => {
              const value = option[valueKey];
              return (
                <button
                  key={String(value)}
                  type="button"
                  disabled={isUpdating}
                  onClick={() => onSelect(value)}
                  className="flex w-full items-center justify-between rounded-lg px-3 py-2 text-left text-sm hover:bg-neutral-50 disabled:opacity-50"
                >
                  {String(option[labelKey] ?? "")}
                  {value === selectedValue && <Check size={14} aria-label="Selected" />}
                </button>
              );
            })
          )}
        </div>
      </div>
    </div>
  );
}
