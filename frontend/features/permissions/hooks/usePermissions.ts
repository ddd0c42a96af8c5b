import { createContext, useContext } from "react";
import type {
  PermissionEntries,
  PermissionEntryStatus,
  PermissionStatus,
  PermissionType,
  PlatformInfo,
} from "../lib/permission-types";

export interface PermissionsContextValue {
  permissions: PermissionEntries;
  /** Null until known; in a plain browser the "browser" platform. */
  platform: PlatformInfo | null;
  /** True until the platform is settled. */
  loading: boolean;
  /** Rejects with the native error text; a silent check does not show "checking" first. */
  checkPermission(type: PermissionType, silent?: boolean): Promise<PermissionStatus>;
  /** Never rejects; a failure lands in the entry's `error`. */
  requestPermission(type: PermissionType, initialStatus?: PermissionEntryStatus): Promise<void>;
  /** Never rejects; a failure lands in the entry's `error`. */
  openSettings(type: PermissionType, initialStatus?: PermissionEntryStatus): Promise<void>;
  stopAllPolling(): void;
  hasCriticalPermissions(): boolean;
  getMissingCriticalPermissions(): PermissionType[];
}

export const PermissionsContext = createContext<PermissionsContextValue | null>(null);

export function usePermissions(): PermissionsContextValue {
  const value = useContext(PermissionsContext);
  if (!value) throw new Error("usePermissions must be used within PermissionsProvider");
  return value;
}
