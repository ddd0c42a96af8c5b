import { X } from "lucide-react";
import { type RecordingsFilter, isFilterActive } from "../../../chrome";

export interface FilterChipsProps {
  filter: RecordingsFilter;
  onRemoveTag(tagId: string): void;
  onRemoveDate(): void;
  onClearAll(): void;
}

/** "YYYY-MM-DD" as the user's locale writes a day; read as a local date, never as UTC. */
export function localDayLabel(day: string): string {
  const [year, month, date] = day.split("-").map(Number);
  return new Date(year!, month! - 1, date!).toLocaleDateString(undefined, {
    day: "numeric",
    month: "short",
    year: "numeric",
  });
}

function Chip({ text, label, onRemove }: { text: string; label: string; onRemove(): void }) {
  return (
    <span className="inline-flex items-center gap-1 rounded-full bg-neutral-100 py-1 pr-1 pl-3 text-xs text-neutral-800">
      {text}
      <button
        type="button"
        aria-label={label}
        className="rounded-full p-0.5 hover:bg-neutral-200"
        onClick={onRemove}
      >
        <X className="size-3" aria-hidden />
      </button>
    </span>
  );
}

/** The library header's view of the active filter; nothing while none is set. */
export function FilterChips({ filter, onRemoveTag, onRemoveDate, onClearAll }: FilterChipsProps) {
  if (!isFilterActive(filter)) return null;
  const [firstTag, ...moreTags] = filter.selectedTagIds;
  const tagText =
    firstTag !== undefined
      ? `${filter.tagNames?.[firstTag] || "Label"}${moreTags.length > 0 ? ` +${moreTags.length}` : ""}`
      : null;
  return (
    <div className="flex flex-wrap items-center gap-2" data-testid="filter-chips">
      {firstTag !== undefined && tagText && (
        <Chip text={tagText} label={`Remove ${tagText}`} onRemove={() => onRemoveTag(firstTag)} />
      )}
      {filter.selectedDate && (
        <Chip
          text={localDayLabel(filter.selectedDate)}
          label="Remove date"
          onRemove={onRemoveDate}
        />
      )}
      <button
        type="button"
        className="text-xs text-neutral-500 underline hover:text-neutral-800"
        onClick={onClearAll}
      >
        Clear filters
      </button>
    </div>
  );
}
