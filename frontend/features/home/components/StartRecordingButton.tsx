import { Mic } from "lucide-react";
import { useRecordingOptional } from "../../recording";

/** The library header's way to start a recording, where recordings can be made. */
export function StartRecordingButton({ disabled }: { disabled: boolean }) {
  const recording = useRecordingOptional();
  if (!recording || recording.status === "recording" || recording.status === "paused") {
    return null;
  }
  return (
    <button
      type="button"
      disabled={disabled}
      title={disabled ? "Grant microphone permission to record" : undefined}
      className="inline-flex items-center gap-2 rounded-full bg-neutral-950 px-4 py-2 text-sm font-medium text-white disabled:opacity-40"
      onClick={() =>
        void recording
          .startRecording(recording.inputDevice?.id)
          .then(() => recording.openOverlay())
          .catch((error: unknown) => console.error("Failed to start recording:", error))
      }
    >
      <Mic className="size-4" aria-hidden />
      Start Recording
    </button>
  );
}
