import type { TranscriptSegment } from "../lib/types";

/** The live transcript: one line per box, the speaker's name before the text. */
export function LiveTranscript({ segments }: { segments: TranscriptSegment[] }) {
  if (segments.length === 0) return null;
  return (
    <ol className="flex flex-col gap-2" aria-label="Live transcript">
      {segments.map((segment) => (
        <li key={segment.id} className={segment.isFinal ? "text-neutral-900" : "text-neutral-500"}>
          <span className="font-semibold">{segment.speaker}</span>
          <span>: {segment.text}</span>
        </li>
      ))}
    </ol>
  );
}
