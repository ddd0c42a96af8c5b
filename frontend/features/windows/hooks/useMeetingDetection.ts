import { createContext, useContext } from "react";
import type { MeetingDetector } from "../api/meeting-detector";
import type { CurrentMeeting, DetectedMeeting } from "../lib/meeting-types";

export interface MeetingDetectionValue {
  isEnabled: boolean;
  isDetecting: boolean;
  currentMeeting: CurrentMeeting | null;
  hasPromptedForCurrentMeeting: boolean;
  error: string | null;
  isAutoRecordEnabled: boolean;
  mutedPlatforms: ReadonlySet<string>;
  startDetection(): Promise<void>;
  stopDetection(): Promise<void>;
  checkNow(): Promise<DetectedMeeting | null>;
  markAsPrompted(): void;
  resetPromptedState(): void;
  setEnabled(enabled: boolean): void;
  setAutoRecordEnabled(enabled: boolean): void;
  mutePlatform(platform: string): void;
  unmutePlatform(platform: string): void;
  /** Where the reports come from; the prompt flow listens to the same one. */
  detector: MeetingDetector;
}

export const MeetingDetectionContext = createContext<MeetingDetectionValue | null>(null);

/** The meeting-detection context, or null outside its provider (browser mode). */
export function useMeetingDetection(): MeetingDetectionValue | null {
  return useContext(MeetingDetectionContext);
}
