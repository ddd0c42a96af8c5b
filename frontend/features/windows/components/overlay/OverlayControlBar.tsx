import { ChevronDown, ChevronUp, GripVertical, Pause, Play, Square } from "lucide-react";
import type { MouseEvent, PointerEvent, ReactNode } from "react";
import { ProductMark } from "../ProductMark";
import { OverlayWaveform } from "./OverlayWaveform";

interface OverlayControlBarProps {
  paused: boolean;
  transcriptVisible: boolean;
  onOpenApp(): void;
  onPauseResume(): void;
  onStop(): void;
  onToggleTranscript(): void;
  onDragStart(): void;
}

// A press on a button never reaches the drag areas around it.
const stop = (event: PointerEvent | MouseEvent) => event.stopPropagation();

function PillButton({
  label,
  tooltip = label,
  onClick,
  children,
}: {
  label: string;
  tooltip?: string;
  onClick(): void;
  children: ReactNode;
}) {
  return (
    <button
      type="button"
      aria-label={label}
      title={tooltip}
      onPointerDown={stop}
      onPointerUp={stop}
      onClick={(event) => {
        stop(event);
        onClick();
      }}
      className="flex size-6 items-center justify-center rounded-full text-white/90 hover:bg-white/15"
    >
      {children}
    </button>
  );
}

/** The overlay's pill: open the app, waveform, pause or resume, stop, transcript, drag. */
export function OverlayControlBar(props: OverlayControlBarProps) {
  const { paused, transcriptVisible } = props;
  return (
    <div
      data-testid="overlay-pill"
      className="flex h-8 items-center gap-2 rounded-full bg-neutral-900 px-2 shadow-lg"
    >
      <PillButton label="Murvel" tooltip="Open Murvel app" onClick={props.onOpenApp}>
        <ProductMark className="size-3.5" />
      </PillButton>
      <OverlayWaveform paused={paused} />
      <div className="flex items-center gap-0.5">
        <PillButton label={paused ? "Resume" : "Pause"} onClick={props.onPauseResume}>
          {paused ? (
            <Play className="size-3.5" aria-hidden />
          ) : (
            <Pause className="size-3.5" aria-hidden />
          )}
        </PillButton>
        <PillButton label="Stop" tooltip="Stop recording" onClick={props.onStop}>
          <Square className="size-3 fill-current" aria-hidden />
        </PillButton>
      </div>
      <PillButton
        label={transcriptVisible ? "Hide transcript" : "Show transcript"}
        onClick={props.onToggleTranscript}
      >
        {transcriptVisible ? (
          <ChevronUp className="size-3.5" aria-hidden />
        ) : (
          <ChevronDown className="size-3.5" aria-hidden />
        )}
      </PillButton>
      <div
        title="Drag to move"
        data-testid="overlay-drag-handle"
        onPointerDown={props.onDragStart}
        className="flex h-6 cursor-grabbing items-center text-white/60"
      >
        <GripVertical className="size-3.5" aria-hidden />
      </div>
    </div>
  );
}
