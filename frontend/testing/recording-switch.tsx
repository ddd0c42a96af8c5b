import { useEffect } from "react";
import { useSetRecordingStatus, type SetRecordingStatus } from "../shared/recording-status";

/** Stands in for the recording engine: hands the test the setter of the recording status. */
export function RecordingSwitch({ onReady }: { onReady(set: SetRecordingStatus): void }) {
  const set = useSetRecordingStatus();
  useEffect(() => onReady(set), [onReady, set]);
  return null;
}
