import { Check, Loader2 } from "lucide-react";
import { useEffect, useState, type ReactNode } from "react";
import { ModalFrame } from "../../../../shared/components/ModalFrame";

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
    <ModalFrame title={title} onClose={onClose}>
      <input
        type="search"
        placeholder="Search..."
        value={search}
        onChange={(event) => setSearch(event.target.value)}
        className="rounded-lg border border-neutral-300 px-2 py-1.5 text-sm"
      />
      <div className="mt-2 min-h-0 flex-1 overflow-y-auto">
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
                        <span className="rounded bg-neutral-100 px-1.5 text-xs">{option.chip}</span>
                      )}
                    </span>
                    {option.description && (
                      <span className="block text-xs text-neutral-500">{option.description}</span>
                    )}
                  </span>
                  {option.value === selected && <Check className="h-4 w-4" aria-label="Selected" />}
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
    </ModalFrame>
  );
}
