import { invoke } from "@shell";
import { useCallback, useLayoutEffect, useRef } from "react";
import { useRecordingOptional } from "../../recording";
import type { CurrentMeeting } from "../lib/meeting-types";

const TAG = "[AutoRecord]";

/**
 * The main page's answer to "auto-record-meeting": records the detected meeting unless a
 * recording runs, opens the overlay and shows the notice. Null where nothing can record.
 */
export function useAutoRecordMeeting(): ((event: Event) => void) | undefined {
  const recording = useRecordingOptional();
  const latest = useRef(recording);
  useLayoutEffect(() => {
    latest.current = recording;
  });

  const handle = useCallback((event: Event) => {
    const recording = latest.current;
    const meeting = (event as CustomEvent<CurrentMeeting>).detail;
    if (!recording?.startRecording || !recording.openOverlay) {
      console.warn(`${TAG} Recording functions not available`);
      return;
    }
    if (recording.status === "recording" || recording.status === "paused") {
      console.info(`${TAG} Already recording, skipping auto-record. Status:`, recording.status);
      return;
    }
    const { platform, platformDisplayName } = meeting.detected;
    console.info(
      `${TAG} Starting recording automatically... Current status:`,
      recording.status,
      "Platform:",
      platformDisplayName || platform,
    );
    void (async () => {
      try {
        await recording.startRecording(recording.inputDevice?.id);
        recording.markAsAutoStarted();
        await recording.openOverlay();
        if (platform) {
          invoke("create_auto_record_popup", {
            platform,
            platformDisplayName: platformDisplayName || platform,
          }).catch((error: unknown) => console.error(`${TAG} Failed to show popup:`, error));
        }
        console.info(
          `${TAG} Recording started successfully (auto-started, will auto-stop when meeting ends)`,
        );
      } catch (error) {
        console.error(`${TAG} Failed to start recording:`, error);
      }
    })();
  }, []);
  return recording ? handle : undefined;
}
