import { memo } from "react";
import type { TranscriptLine } from "../../../summaries";
import { formatClockMmSs } from "../../../summaries";
import { SegmentText, type SegmentTextProps } from "./SegmentText";

export interface TranscriptSegmentRowProps extends Omit<
  SegmentTextProps,
  "position" | "text" | "editable"
> {
  segment: TranscriptLine;
  position: number;
  speakerName: string;
  /** Speaker button and text editing (the recording page outside select mode). */
  editable: boolean;
  selectMode: boolean;
  checked: boolean;
  showSplitButton: boolean;
  splitting: boolean;
  onToggle: (position: number) => void;
  onSpeakerClick: (position: number) => void;
  onSplitSelection: (position: number) => void;
}

export const TranscriptSegmentRow = memo(function TranscriptSegmentRow({
  segment,
  position,
  speakerName,
  editable,
  selectMode,
  checked,
  showSplitButton,
  splitting,
  onToggle,
  onSpeakerClick,
  onSplitSelection,
  ...textHandlers
}: TranscriptSegmentRowProps) {
  const start = typeof segment.start === "number" ? formatClockMmSs(segment.start) : null;
  return (
    <>
      {selectMode && (
        <input
          type="checkbox"
          aria-label={`Select segment ${position}`}
          checked={checked}
          onChange={() => onToggle(position)}
          className="mt-1"
        />
      )}
      <div className="flex min-w-0 flex-1 flex-col gap-1">
        <div className="flex items-center gap-1 text-xs text-neutral-500">
          {editable ? (
            <button
              type="button"
              onClick={() => onSpeakerClick(position)}
              className="rounded-full px-1.5 py-0.5 font-semibold text-neutral-800 hover:bg-neutral-100"
              data-testid="segment-speaker"
            >
              {speakerName}
            </button>
          ) : (
            <span className="font-semibold text-neutral-800" data-testid="segment-speaker">
              {speakerName}
            </span>
          )}
          {start !== null && (
            <>
              <span aria-hidden> • </span>
              <span>{start}</span>
            </>
          )}
        </div>
        <SegmentText
          position={position}
          text={segment.text}
          editable={editable}
          {...textHandlers}
        />
        {showSplitButton && (
          <button
            type="button"
            disabled={splitting}
            // Keeps the text selection the button acts on.
            onMouseDown={(event) => event.preventDefault()}
            onClick={() => onSplitSelection(position)}
            className="self-start rounded-full border border-neutral-200 px-3 py-1 text-xs font-medium text-neutral-700 hover:bg-neutral-50 disabled:opacity-50"
          >
            {splitting ? "Splitting..." : "Split segment"}
          </button>
        )}
      </div>
    </>
  );
});
