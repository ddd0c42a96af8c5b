import { Tag, X } from "lucide-react";
import type { RecordingTag } from "../../../shared/types/recording";

/** One label as a chip; with `onRemove`, a remove button that does not press the chip too. */
export function TagChip({ tag, onRemove }: { tag: RecordingTag; onRemove?: () => void }) {
  return (
    <span className="inline-flex items-center gap-1 rounded-full bg-neutral-100 px-2 py-0.5 text-xs text-neutral-700">
      <Tag className="size-3" aria-hidden style={tag.color ? { color: tag.color } : undefined} />
      <span>{tag.name}</span>
      {onRemove && (
        <button
          type="button"
          aria-label={`Remove ${tag.name} label`}
          className="rounded-full p-0.5 hover:bg-neutral-200"
          onClick={(event) => {
            event.stopPropagation();
            onRemove();
          }}
        >
          <X className="size-3" aria-hidden />
        </button>
      )}
    </span>
  );
}
