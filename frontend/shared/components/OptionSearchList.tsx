import { Check, Loader2 } from "lucide-react";
import { useState, type ReactNode } from "react";

export interface SearchOption {
  value: string;
  title: string;
  description?: string;
  chip?: string;
  /** Controls beside the option (a template's menu); their clicks never pick it. */
  extra?: ReactNode;
}

export interface OptionSearchListProps {
  options: readonly SearchOption[];
  selected: string | null;
  onSelect(value: string): void;
  loading?: boolean;
  /** While a choice is being saved. */
  disabled?: boolean;
  /** Off where descriptions say nothing worth finding (language names). */
  searchDescriptions?: boolean;
  /** Left out, an empty list says nothing. */
  emptyText?: { searching: string; none: string };
  /** An entry above the options. */
  lead?: ReactNode;
  /** The check mark's name on the chosen option. */
  selectedLabel?: string;
}

/** The options whose title (or description) holds the search text, ignoring case and blanks. */
export function searchOptions(
  options: readonly SearchOption[],
  search: string,
  searchDescriptions = true,
): SearchOption[] {
  const wanted = search.trim().toLowerCase();
  if (!wanted) return [...options];
  return options.filter(
    (option) =>
      option.title.toLowerCase().includes(wanted) ||
      (searchDescriptions && (option.description ?? "").toLowerCase().includes(wanted)),
  );
}

/** A search field over a list of choices, the chosen one checked: the body of a picking modal. */
export function OptionSearchList({
  options,
  selected,
  onSelect,
  loading = false,
  disabled = false,
  searchDescriptions = true,
  emptyText,
  lead,
  selectedLabel = "Selected",
}: OptionSearchListProps) {
  const [search, setSearch] = useState("");
  const shown = searchOptions(options, search, searchDescriptions);
  return (
    <>
      <input
        type="search"
        placeholder="Search..."
        aria-label="Search"
        value={search}
        onChange={(event) => setSearch(event.target.value)}
        className="rounded-lg border border-neutral-300 px-2 py-1.5 text-sm"
      />
      <div className="mt-2 min-h-0 flex-1 overflow-y-auto">
        {loading ? (
          <div className="flex justify-center py-6" role="status" aria-label="Loading">
            <Loader2 className="h-5 w-5 animate-spin text-neutral-400" aria-hidden />
          </div>
        ) : (
          <ul>
            {lead}
            {shown.map((option) => (
              <li
                key={option.value}
                className="flex items-center gap-1 rounded-lg hover:bg-neutral-50"
              >
                <button
                  type="button"
                  disabled={disabled}
                  onClick={() => onSelect(option.value)}
                  className="flex min-w-0 flex-1 items-center gap-2 px-2 py-2 text-left disabled:opacity-50"
                >
                  <span className="min-w-0 flex-1">
                    <span className="flex items-center gap-2 text-sm font-medium text-neutral-900">
                      {option.title}
                      {option.chip && (
                        <span className="rounded bg-neutral-100 px-1.5 text-xs">{option.chip}</span>
                      )}
                    </span>
                    {option.description && (
                      <span className="block text-xs text-neutral-500">{option.description}</span>
                    )}
                  </span>
                  {option.value === selected && (
                    <Check className="h-4 w-4" aria-label={selectedLabel} />
                  )}
                </button>
                {option.extra}
              </li>
            ))}
            {shown.length === 0 && emptyText && (
              <li className="p-4 text-center text-sm text-neutral-500">
                {options.length > 0 ? emptyText.searching : emptyText.none}
              </li>
            )}
          </ul>
        )}
      </div>
    </>
  );
}
