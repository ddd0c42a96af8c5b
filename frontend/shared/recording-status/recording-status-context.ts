import { createContext } from "react";

export interface RecordingStatus {
  isRecording: boolean;
}

export type SetRecordingStatus = (status: RecordingStatus) => void;

export const IDLE: RecordingStatus = { isRecording: false };

// Without a provider the app is idle: pages and tests that never record need no wrapper.
export const RecordingStatusContext = createContext<RecordingStatus>(IDLE);
export const SetRecordingStatusContext = createContext<SetRecordingStatus | null>(null);
