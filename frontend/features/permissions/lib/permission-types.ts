/** The operating-system permissions the app cares about, as the native commands name them. */
export type PermissionType = "microphone" | "screenrecording" | "accessibility" | "autostart";

/** What a native check answers. */
export type PermissionState = "granted" | "denied" | "notdetermined" | "restricted";

/** The native check's answer; the two flags follow from the status alone. */
export interface PermissionStatus {
  status: PermissionState;
  can_request: boolean;
  requires_settings: boolean;
  /** Why nothing could be tried at all (no sound server, no device): asking again is pointless. */
  reason?: string;
}

/** An entry's status also says when a visible check is running or the last one failed. */
export type PermissionEntryStatus = PermissionState | "checking" | "error";

export interface PermissionEntry {
  type: PermissionType;
  status: PermissionEntryStatus;
  /** A request or settings visit, and the polling after it, is under way. */
  isRequesting: boolean;
  error: string | null;
  /** In words for the user: why the permission cannot be tried on this computer right now. */
  unavailable: string | null;
}

export type PermissionEntries = Record<PermissionType, PermissionEntry>;

/** What `get_platform_info` answers; `name` is "windows", "linux", "macos" or "browser". */
export interface PlatformInfo {
  name: string;
  version: string;
  display_name: string;
}
