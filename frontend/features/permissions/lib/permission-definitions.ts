import type { PermissionEntries, PermissionType } from "./permission-types";

export interface PermissionDescriptor {
  type: PermissionType;
  displayName: string;
  description: string;
  cluster: "critical" | "noncritical";
}

export const PERMISSION_DEFINITIONS: readonly PermissionDescriptor[] = [
  {
    type: "microphone",
    displayName: "Microphone",
    description: "Record audio from your microphone",
    cluster: "critical",
  },
  {
    type: "screenrecording",
    displayName: "Screen Recording",
    description:
      "Capture system audio on macOS. Note: macOS shows a purple icon in the menu bar when Screen Recording is active.",
    cluster: "critical",
  },
  {
    type: "accessibility",
    displayName: "Accessibility",
    description: "Enable global keyboard shortcuts to control recordings from anywhere.",
    cluster: "critical",
  },
  {
    type: "autostart",
    displayName: "Auto Start",
    description: "Launch Murvel when you log in (only works in production builds)",
    cluster: "noncritical",
  },
];

export const PERMISSION_TYPES: readonly PermissionType[] = PERMISSION_DEFINITIONS.map(
  (definition) => definition.type,
);

export const CRITICAL_PERMISSIONS: readonly PermissionType[] = PERMISSION_DEFINITIONS.filter(
  (definition) => definition.cluster === "critical",
).map((definition) => definition.type);

/**
 * Whether a request or settings visit is followed by polling. Screen recording is left out:
 * macOS only applies that grant after a restart, so polling would never see it change.
 */
export const PERMISSION_POLLING: Readonly<Record<PermissionType, boolean>> = {
  microphone: true,
  screenrecording: false,
  accessibility: true,
  autostart: true,
};

export const PERMISSION_POLL_INTERVAL_MS = 2000;
export const PERMISSION_POLL_TIMEOUT_MS = 30000;

export function initialPermissionEntries(): PermissionEntries {
  const entries = {} as PermissionEntries;
  PERMISSION_TYPES.forEach((type) => {
    entries[type] = {
      type,
      status: "notdetermined",
      isRequesting: false,
      error: null,
      unavailable: null,
    };
  });
  return entries;
}
