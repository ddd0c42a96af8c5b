import { createContext, useContext, useMemo, useState, type ReactNode } from "react";

// The one answer to "is a recording running?" that the update restart, sign-out and the
// title bar read, and that the recording provider fills.

interface RecordingStatusValue {
  isRecording: boolean;
}

const StatusContext = createContext<RecordingStatusValue>({ isRecording: false });
const SetStatusContext = createContext<((isRecording: boolean) => void) | null>(null);

export function RecordingStatusProvider({ children }: { children: ReactNode }) {
  const [isRecording, setIsRecording] = useState(false);
  const value = useMemo(() => ({ isRecording }), [isRecording]);
  return (
    <SetStatusContext.Provider value={setIsRecording}>
      <StatusContext.Provider value={value}>{children}</StatusContext.Provider>
    </SetStatusContext.Provider>
  );
}

/** Outside a provider nothing records, so the answer is "not recording". */
export function useRecordingStatus(): RecordingStatusValue {
  return useContext(StatusContext);
}

/** Only the recording provider sets the status; without a status provider this does nothing. */
export function useSetRecordingStatus(): (isRecording: boolean) => void {
  return useContext(SetStatusContext) ?? noop;
}

function noop(): void {}
