// The satellite windows (overlay, recording prompt, automatic-recording notice) and meeting detection.
export { OverlayApp } from "./components/overlay/OverlayApp";
export { RecordingPromptPage } from "./components/RecordingPromptPage";
export { AutoRecordNoticePage } from "./components/AutoRecordNoticePage";
export { MEETING_PLATFORM_NAMES } from "./lib/meeting-platforms";
export {
  DesktopMeetingDetection,
  MeetingDetectionProvider,
} from "./components/MeetingDetectionProvider";
export { MeetingPromptFlow } from "./components/MeetingPromptFlow";
export { useMeetingDetection, type MeetingDetectionValue } from "./hooks/useMeetingDetection";
export { useAutoRecordMeeting } from "./hooks/useAutoRecordMeeting";
