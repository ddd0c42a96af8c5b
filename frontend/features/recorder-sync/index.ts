export { DeviceSyncProvider } from "./components/DeviceSyncProvider";
export { DriveSetupGuide } from "./components/DriveSetupGuide";
export { DriveSyncProgressToast } from "./components/DriveSyncProgressToast";
export { MurvelDriveSyncSheet } from "./components/MurvelDriveSyncSheet";
export {
  RecorderSyncHost,
  type RecorderSyncHostProps,
  type RecorderSyncSurface,
} from "./components/RecorderSyncHost";
export {
  useDeviceSync,
  useOptionalDeviceSync,
  DRIVE_DETECTION_INTERVAL_MS,
} from "./hooks/useDeviceSync";
export { parseDeviceFileDate, formatFileSize } from "./lib/device-file-display";
export type { DeviceFile, DeviceSyncProgress, DeviceSyncResult } from "./lib/types";
