import type { MeetingDetector } from "./meeting-detector";
import { nativeMeetingDetector } from "./meeting-detector";
import { scriptedMeetingDetector } from "./scripted-meeting-detector";

// Desktop test builds only: a test opts a run into the stand-in detector with this key.
const STAND_IN_KEY = "murvel-test-meeting-detector";
const TEST_BUILD = import.meta.env.VITE_RECORDING_TEST_HOOK === "true";

export function chooseMeetingDetector(): MeetingDetector {
  if (TEST_BUILD && localStorage.getItem(STAND_IN_KEY) === "scripted") {
    return scriptedMeetingDetector();
  }
  return nativeMeetingDetector;
}
