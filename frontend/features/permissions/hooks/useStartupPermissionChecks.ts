import { isDesktopShell } from "@shell";
import { useEffect } from "react";
import { CRITICAL_PERMISSIONS } from "../lib/permission-definitions";
import { isMacOS } from "../lib/platform";
import { usePermissions } from "./usePermissions";

/**
 * The main page's start-up checks: once the platform is known, silently check each critical
 * permission that applies (screen recording on macOS only), one after the other, so that the
 * recording controls see the real microphone state.
 */
export function useStartupPermissionChecks(): void {
  const { platform, checkPermission } = usePermissions();

  useEffect(() => {
    if (!isDesktopShell() || !platform) return;
    const types = CRITICAL_PERMISSIONS.filter(
      (type) => type !== "screenrecording" || isMacOS(platform.name),
    );
    let cancelled = false;
    void (async () => {
      for (const type of types) {
        if (cancelled) return;
        // The provider logs a failed check; the next type is still worth checking.
        await checkPermission(type, true).catch(() => undefined);
      }
    })();
    return () => {
      cancelled = true;
    };
  }, [platform, checkPermission]);
}
