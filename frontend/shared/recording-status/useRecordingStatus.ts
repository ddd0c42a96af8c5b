import { useContext } from "react";
import {
  RecordingStatusContext,
  SetRecordingStatusContext,
  type RecordingStatus,
  type SetRecordingStatus,
} from "./recording-status-context";

export function useRecordingStatus(): RecordingStatus {
  return useContext(RecordingStatusContext);
}

/** For the recording engine only. A write outside the provider would reach no reader, so it fails. */
export function useSetRecordingStatus(): SetRecordingStatus {
  const set = useContext(SetRecordingStatusContext);
  if (!set) {
    throw new Error("useSetRecordingStatus must be used within RecordingStatusProvider");
  }
  return set;
}
