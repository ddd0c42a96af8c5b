export { RecordingStatusProvider } from "./RecordingStatusProvider";
export type { RecordingStatus, SetRecordingStatus } from "./recording-status-context";
export { useRecordingStatus, useSetRecordingStatus } from "./useRecordingStatus";
