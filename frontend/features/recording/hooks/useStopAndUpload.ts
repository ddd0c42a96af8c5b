import { useCallback, useRef, type Dispatch, type RefObject, type SetStateAction } from "react";
import { toastError, toastInfo } from "../../../shared/lib/toasts";
import {
  defaultRecordingTitle,
  generateRecordingGradient,
  keepRecordingForUpload,
  newId,
  triggerProcessing,
} from "../../uploads";
import type { RecordingSession } from "../api/recording-session";
import { INITIAL_RECORDING_STATE, type RecordingState } from "../lib/recording-state";
import type { RecordingResult } from "../lib/types";

const TAG = "[DesktopUpload][RecordingContext.stopAndUpload]";

interface Options {
  setState: Dispatch<SetStateAction<RecordingState>>;
  sessionRef: RefObject<RecordingSession | null>;
  stopRecording(): Promise<RecordingResult | null>;
}

function messageOf(error: unknown): string {
  if (error instanceof Error && error.message) return error.message;
  if (typeof error === "string" && error !== "") return error;
  return "Failed to save recording";
}

/**
 * Stops the recording and keeps its WAV for upload: one local row and one queue job for the
 * signed-in user, written together, then the queue is woken. One hand-off at a time; a
 * second call answers the running one.
 */
export function useStopAndUpload({ setState, sessionRef, stopRecording }: Options) {
  const running = useRef<Promise<void> | null>(null);

  const handOff = useCallback(
    async (userId: string, onComplete?: () => void) => {
      const result = await stopRecording();
      if (!result) {
        console.error(`${TAG} No recording result to upload`);
        return;
      }
      const session = sessionRef.current;
      sessionRef.current = null;
      const id = newId();
      const endedAt = new Date();
      setState((previous) => ({
        ...INITIAL_RECORDING_STATE,
        availableInputDevices: previous.availableInputDevices,
        availableOutputDevices: previous.availableOutputDevices,
      }));
      try {
        await keepRecordingForUpload({
          id,
          userId,
          title: defaultRecordingTitle(endedAt),
          duration: result.duration,
          size: result.mergedAudio.size,
          localAudioPath: result.mergedAudio.path,
          mimeType: result.mergedAudio.type || "audio/wav",
          gradientData: generateRecordingGradient(id),
          createdAt: endedAt.toISOString(),
        });
        void triggerProcessing();
        onComplete?.();
        toastInfo("Recording saved - uploading in background");
      } catch (error) {
        // The WAV stays in the local recordings folder under the session's name.
        console.error(`${TAG} Failed to save recording:`, error);
        toastError(`Failed to save recording: ${messageOf(error)}`);
      } finally {
        await session?.dispose();
      }
    },
    [setState, sessionRef, stopRecording],
  );

  return useCallback(
    (userId: string, onComplete?: () => void): Promise<void> => {
      if (running.current) {
        console.warn(`${TAG} Already in progress, skipping`);
        return running.current;
      }
      const handing = handOff(userId, onComplete).finally(() => {
        running.current = null;
      });
      running.current = handing;
      return handing;
    },
    [handOff],
  );
}
