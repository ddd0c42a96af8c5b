import { Pause, Play, Square } from "lucide-react";
import type { MouseEvent, PointerEvent, ReactNode } from "react";
import { classNames } from "../../../shared/lib/class-names";
import { useRecording } from "../hooks/useRecording";
import { formatElapsed, showsRecordingPill } from "../lib/recording-pill";
import { LevelMeter } from "./LevelMeter";

export interface RecordingPillProps {
  userId?: string | null;
  onUploadComplete?: () => void;
}

// Presses on the pill must not reach the page beneath (a drag, a selection, a menu's close).
const keepPointer = (event: PointerEvent | MouseEvent) => event.stopPropagation();

function PillButton({
  title,
  onClick,
  className,
  children,
}: {
  title: string;
  onClick(): void;
  className: string;
  children: ReactNode;
}) {
  return (
    <button
      type="button"
      title={title}
      aria-label={title}
      onPointerDown={keepPointer}
      onPointerUp={keepPointer}
      onMouseDown={keepPointer}
      onMouseUp={keepPointer}
      onClick={(event) => {
        event.stopPropagation();
        onClick();
      }}
      className={classNames(
        "flex size-7 items-center justify-center rounded-full transition-colors",
        className,
      )}
    >
      {children}
    </button>
  );
}

/** The running recording, small, at the bottom right while its panel is minimised. */
export function RecordingPill({ userId, onUploadComplete }: RecordingPillProps) {
  const {
    status,
    duration,
    panelMode,
    inputAudioLevel,
    outputAudioLevel,
    pauseRecording,
    resumeRecording,
    stopAndUpload,
    setPanelMode,
  } = useRecording();
  if (!showsRecordingPill(panelMode, status)) return null;
  const paused = status === "paused";

  const stop = () => {
    if (!userId) {
      console.error("[RecordingPill] Cannot upload - no userId");
      return;
    }
    void stopAndUpload(userId, onUploadComplete);
  };

  return (
    // The pill opens the recording again; its buttons are the keyboard's way in.
    // eslint-disable-next-line jsx-a11y-x/click-events-have-key-events, jsx-a11y-x/no-static-element-interactions
    <div
      data-testid="recording-pill"
      onPointerDown={keepPointer}
      onPointerUp={keepPointer}
      onMouseDown={keepPointer}
      onMouseUp={keepPointer}
      onClick={() => setPanelMode("expanded")}
      className="fixed right-5 bottom-5 z-50 flex cursor-pointer items-center gap-3 rounded-full border border-neutral-200 bg-white py-1.5 pr-1.5 pl-4 shadow-lg"
    >
      <span className="relative flex size-2.5" aria-hidden>
        {!paused && (
          <span className="absolute inline-flex size-full animate-ping rounded-full bg-red-400 opacity-75" />
        )}
        <span
          className={classNames("relative inline-flex size-2.5 rounded-full", {
            "bg-red-500": !paused,
            "bg-yellow-500": paused,
          })}
        />
      </span>
      <LevelMeter isActive isPaused={paused} level={Math.max(inputAudioLevel, outputAudioLevel)} />
      <span className="min-w-[3rem] font-mono text-sm text-neutral-800 tabular-nums">
        {formatElapsed(duration)}
      </span>
      {paused ? (
        <PillButton
          title="Resume"
          onClick={resumeRecording}
          className="bg-green-100 text-green-700 hover:bg-green-200"
        >
          <Play className="size-3.5" aria-hidden />
        </PillButton>
      ) : (
        <PillButton
          title="Pause"
          onClick={pauseRecording}
          className="bg-neutral-100 text-neutral-700 hover:bg-neutral-200"
        >
          <Pause className="size-3.5" aria-hidden />
        </PillButton>
      )}
      <PillButton title="Stop" onClick={stop} className="bg-red-500 text-white hover:bg-red-600">
        <Square className="size-3 fill-current" aria-hidden />
      </PillButton>
    </div>
  );
}
