export {
  RecordingStatusProvider,
  useRecordingStatus,
  useSetRecordingStatus,
} from "./RecordingStatusProvider";
