import { Check, Loader2, X } from "lucide-react";
import { useEffect, useState, type ReactNode } from "react";

export interface PickerOption {
  value: string;
  title: string;
  description?: string;
  chip?: string;
  /** Controls beside the option (a template's menu); their clicks never pick it. */
  extra?: ReactNode;
}

export interface PickerDialogProps {
  title: string;
  options: PickerOption[];
  selected: string;
  loading?: boolean;
  onSelect(value: string): void;
  onClose(): void;
  /** An entry above the options. */
  lead?: ReactNode;
  emptyText?: { searching: string; none: string };
}

/** A searchable list of choices in a modal; the page behind does not scroll while it is open. */
export function PickerDialog(props: PickerDialogProps) {
  const { title, options, selected, loading, onSelect, onClose, lead, emptyText } = props;
  const [search, setSearch] = useState("");
  useEffect(() => {
    const previous = document.body.style.overflow;
    document.body.style.overflow = "hidden";
    return () => {
      document.body.style.overflow = previous;
    };
  }, []);
  const text = search.toLowerCase();
  const shown = options.filter(
    (option) =>
      option.title.toLowerCase().includes(text) ||
      (option.description ?? "").toLowerCase().includes(text),
  );
  return (
    <div
      className="fixed inset-0 z-50 flex items-center justify-center bg-black/40 p-6"
      role="presentation"
      data-testid="dialog-backdrop"
      onClick={(event) => event.target === event.currentTarget && onClose()}
      onKeyDown={(event) => event.key === "Escape" && onClose()}
    >
      <div
        role="dialog"
        aria-label={title}
        className="flex max-h-[80vh] w-full max-w-md flex-col rounded-xl bg-white"
      >
        <header className="flex items-center gap-2 border-b border-neutral-100 p-4">
          <h2 className="flex-1 text-lg font-semibold">{title}</h2>
          <button type="button" aria-label="Close" onClick={onClose}>
            <X className="h-4 w-4" aria-hidden />
          </button>
        </header>
        <input
          type="search"
          placeholder="Search..."
          value={search}
          onChange={(event) => setSearch(event.target.value)}
          className="mx-4 mt-3 rounded-lg border border-neutral-300 px-2 py-1.5 text-sm"
        />
        <div className="min-h-0 flex-1 overflow-y-auto p-2">
          {loading ? (
            <Loader2 className="mx-auto my-6 h-5 w-5 animate-spin" aria-label="Loading" />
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
                    onClick={() => onSelect(option.value)}
                    className="flex min-w-0 flex-1 items-center gap-2 px-2 py-2 text-left"
                  >
                    <span className="min-w-0 flex-1">
                      <span className="flex items-center gap-2 text-sm font-medium">
                        {option.title}
                        {option.chip && (
                          <span className="rounded bg-neutral-100 px-1.5 text-xs">
                            {option.chip}
                          </span>
                        )}
                      </span>
                      {option.description && (
                        <span className="block text-xs text-neutral-500">{option.description}</span>
                      )}
                    </span>
                    {option.value === selected && (
                      <Check className="h-4 w-4" aria-label="Selected" />
                    )}
                  </button>
                  {option.extra}
                </li>
              ))}
              {shown.length === 0 && emptyText && (
                <li className="p-4 text-center text-sm text-neutral-500">
                  {search ? emptyText.searching : emptyText.none}
                </li>
              )}
            </ul>
          )}
        </div>
      </div>
    </div>
  );
}
