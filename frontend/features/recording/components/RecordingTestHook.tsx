import { useEffect } from "react";
import { useRecording } from "../hooks/useRecording";
import type { PanelMode } from "../lib/recording-state";
import { LiveTranscript } from "./LiveTranscript";

declare global {
  interface Window {
    __murvelRecording?: {
      start(inputDeviceId?: string): Promise<void>;
      stop(): Promise<unknown>;
      setPanelMode(mode: PanelMode): void;
      stopAndUpload(userId: string): Promise<void>;
      state(): unknown;
    };
  }
}

/**
 * Builds for the desktop tests only: lets them start and stop a recording before there is a
 * recording panel, and shows its live transcript on top of the page.
 */
export function RecordingTestHook() {
  const recording = useRecording();
  useEffect(() => {
    window.__murvelRecording = {
      start: (inputDeviceId) => recording.startRecording(inputDeviceId),
      stop: () => recording.stopRecording(),
      setPanelMode: (mode) => recording.setPanelMode(mode),
      stopAndUpload: (userId) => recording.stopAndUpload(userId),
      state: () => ({
        status: recording.status,
        duration: recording.duration,
        error: recording.error,
        segments: recording.segments,
        inputDevice: recording.inputDevice,
        outputDevice: recording.outputDevice,
        panelMode: recording.panelMode,
        inputDeviceSelectionMode: recording.inputDeviceSelectionMode,
        availableInputDevices: recording.availableInputDevices,
        pendingRecordings: recording.pendingRecordings,
      }),
    };
  }, [recording]);
  useEffect(() => () => void delete window.__murvelRecording, []);
  // Minimised, the recording is the pill's.
  if (recording.status === "idle" || recording.panelMode === "minimized") return null;
  return (
    <div
      className="fixed right-4 bottom-4 z-50 w-96 rounded-lg bg-white p-4 text-sm shadow-lg"
      data-testid="live-transcript"
    >
      <p className="mb-2 font-semibold">
        {recording.status === "recording" ? "Recording" : recording.status} ·{" "}
        {Math.floor(recording.duration / 1000)} s
      </p>
      <LiveTranscript segments={recording.segments} />
    </div>
  );
}
