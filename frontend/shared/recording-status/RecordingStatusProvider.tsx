import { useState, type ReactNode } from "react";
import {
  IDLE,
  RecordingStatusContext,
  SetRecordingStatusContext,
  type RecordingStatus,
} from "./recording-status-context";

/**
 * The one answer to "is a recording running?" for the whole window. The recording engine sets
 * it; the update dialog, the sign-out and the title bar read it. Idle until an engine runs.
 */
export function RecordingStatusProvider({ children }: { children: ReactNode }) {
  const [status, setStatus] = useState<RecordingStatus>(IDLE);
  return (
    <SetRecordingStatusContext.Provider value={setStatus}>
      <RecordingStatusContext.Provider value={status}>{children}</RecordingStatusContext.Provider>
    </SetRecordingStatusContext.Provider>
  );
}
