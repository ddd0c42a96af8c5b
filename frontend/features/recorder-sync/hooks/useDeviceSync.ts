import { createContext, useContext } from "react";
import type {
  AdapterSet,
  DeviceFile,
  DeviceSyncProgress,
  DeviceSyncResult,
  DriveRoot,
} from "../lib/types";

export const DRIVE_DETECTION_INTERVAL_MS = 5000;

export type ConnectionState = "connected" | "disconnected";

export interface DeviceSyncContextValue {
  /** Running in the desktop shell: the drive is detected, not picked. */
  desktop: boolean;
  adapters: AdapterSet | null;
  availableRoots: string[];
  selectedRoot: DriveRoot | null;
  isDetecting: boolean;
  detectionError: string | null;
  deviceFiles: DeviceFile[];
  isLoadingFiles: boolean;
  isSyncing: boolean;
  progress: DeviceSyncProgress | null;
  lastSyncResult: DeviceSyncResult | null;
  isConnected: boolean;
  connectionState: ConnectionState;
  refreshDrives(options?: { silent?: boolean }): Promise<void>;
  selectRoot(root: DriveRoot): void;
  requestDirectoryAccess(): Promise<void>;
  clearStoredDirectory(): Promise<void>;
  scanUnsyncedFiles(options?: { silent?: boolean }): Promise<DeviceFile[]>;
  clearDeviceFiles(): void;
  deleteDeviceFile(file: DeviceFile): Promise<void>;
  syncSelectedFiles(files: DeviceFile[]): Promise<DeviceSyncResult>;
  clearLastSyncResult(): void;
}

export const DeviceSyncContext = createContext<DeviceSyncContextValue | null>(null);

export function useDeviceSync(): DeviceSyncContextValue {
  const value = useContext(DeviceSyncContext);
  if (!value) throw new Error("useDeviceSync must be used within DeviceSyncProvider");
  return value;
}

/** For the title bar, which is also drawn where no provider is mounted (tests, gates). */
export function useOptionalDeviceSync(): DeviceSyncContextValue | null {
  return useContext(DeviceSyncContext);
}
