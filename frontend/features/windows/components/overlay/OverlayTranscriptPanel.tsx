import { ChevronDown, ChevronUp, MessageSquareText } from "lucide-react";
import { memo, useEffect, useRef, useState, type PointerEvent } from "react";
import type { OverlaySegment } from "../../../recording";

interface OverlayTranscriptPanelProps {
  visible: boolean;
  segments: OverlaySegment[];
  onHide(): void;
  onDragStart(): void;
}

export function speakerLabel(segment: OverlaySegment): string {
  if (segment.source === "input") return "You";
  return segment.speaker || "Speaker 2";
}

const stop = (event: PointerEvent) => event.stopPropagation();

// Every push brings the whole transcript afresh; entries whose words did not change stay put.
const TranscriptEntry = memo(function TranscriptEntry({
  name,
  mine,
  text,
}: {
  name: string;
  mine: boolean;
  text: string;
}) {
  return (
    <div className="mb-3" data-testid="overlay-segment">
      <p className="text-xs font-semibold" style={{ color: mine ? "#007AFF" : "#000" }}>
        {name}
      </p>
      <p className="text-sm text-neutral-800 select-text">{text}</p>
    </div>
  );
});

/** The live transcript under the pill: follows the newest segment until the user scrolls up. */
export function OverlayTranscriptPanel({
  visible,
  segments,
  onHide,
  onDragStart,
}: OverlayTranscriptPanelProps) {
  const scroller = useRef<HTMLDivElement>(null);
  const following = useRef(true);
  const [notAtBottom, setNotAtBottom] = useState(false);

  const scrollToBottom = () =>
    scroller.current?.scrollTo({ top: scroller.current.scrollHeight, behavior: "smooth" });

  // Only a new segment moves the view; a segment whose text grows does not.
  const count = segments.length;
  useEffect(() => {
    if (count > 0 && following.current) scrollToBottom();
  }, [count]);

  const onScroll = () => {
    const element = scroller.current;
    if (!element) return;
    const atBottom = element.scrollHeight - element.scrollTop - element.clientHeight <= 0;
    following.current = atBottom;
    setNotAtBottom(!atBottom);
  };

  return (
    <div
      data-testid="overlay-transcript"
      aria-hidden={!visible}
      className={`w-[561px] overflow-hidden rounded-2xl bg-white shadow-xl transition duration-150 ease-out ${
        visible ? "opacity-100" : "pointer-events-none -translate-y-2 scale-[0.98] opacity-0"
      }`}
    >
      <div
        onPointerDown={onDragStart}
        className="flex h-10 items-center justify-between border-b border-neutral-100 px-4"
      >
        <span className="text-sm font-semibold text-neutral-900">Transcription</span>
        <button
          type="button"
          title="Hide transcript"
          aria-label="Hide transcript"
          onPointerDown={stop}
          onPointerUp={stop}
          onClick={onHide}
          className="flex size-6 items-center justify-center rounded-full text-neutral-600 hover:bg-neutral-100"
        >
          <ChevronUp className="size-4" aria-hidden />
        </button>
      </div>
      <div className="relative">
        <div
          ref={scroller}
          data-testid="overlay-transcript-scroll"
          onScroll={onScroll}
          className="h-80 overflow-y-auto px-4 py-3"
        >
          {segments.length === 0 ? (
            <div className="flex h-full flex-col items-center justify-center gap-2 text-center">
              <MessageSquareText
                className="size-10 text-neutral-300"
                role="img"
                aria-label="No transcription yet"
              />
              <p className="text-sm font-semibold text-neutral-900">
                No transcription available yet!
              </p>
              <p className="text-xs text-neutral-500">
                Your conversation transcripts will appear here.
              </p>
            </div>
          ) : (
            segments.map((segment) => (
              <TranscriptEntry
                key={segment.id}
                name={speakerLabel(segment)}
                mine={segment.source === "input"}
                text={segment.text}
              />
            ))
          )}
        </div>
        {notAtBottom && segments.length > 0 && (
          <button
            type="button"
            aria-label="Scroll to bottom"
            onClick={() => {
              following.current = true;
              setNotAtBottom(false);
              scrollToBottom();
            }}
            className="absolute right-4 bottom-3 flex size-8 items-center justify-center rounded-full bg-neutral-900 text-white shadow"
          >
            <ChevronDown className="size-4" aria-hidden />
          </button>
        )}
      </div>
    </div>
  );
}
