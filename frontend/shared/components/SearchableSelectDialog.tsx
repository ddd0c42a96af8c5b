import { Check, Loader2 } from "lucide-react";
import { useState } from "react";
import { ModalFrame } from "./ModalFrame";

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
    <ModalFrame title={title} onClose={onClose}>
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
    </ModalFrame>
  );
}
