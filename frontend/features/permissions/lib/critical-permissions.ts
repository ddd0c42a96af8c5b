import { CRITICAL_PERMISSIONS } from "./permission-definitions";
import type { PermissionEntries, PermissionType } from "./permission-types";
import { isMacOS } from "./platform";

/**
 * The critical types that count on a platform. Screen recording never counts, accessibility
 * only on macOS, and the microphone not on Windows or Linux, where a computer without a capture
 * device must still be usable (for imports and the library).
 */
export function evaluatedCriticalPermissions(platformName: string | undefined): PermissionType[] {
  return CRITICAL_PERMISSIONS.filter((type) => {
    if (type === "screenrecording") return false;
    if (type === "microphone") return platformName !== "windows" && platformName !== "linux";
    return isMacOS(platformName);
  });
}

export function missingCriticalPermissions(
  entries: PermissionEntries,
  platformName: string | undefined,
): PermissionType[] {
  return evaluatedCriticalPermissions(platformName).filter(
    (type) => entries[type].status !== "granted",
  );
}
