import { useCallback } from "react";
import { ONBOARDING_EVENTS, type TrackEvent } from "../lib/onboarding-events";
import type { PermissionType } from "../lib/permission-types";
import { usePermissions } from "./usePermissions";

// Gives the operating system a moment to record the user's answer to its prompt.
const RECHECK_DELAY_MS = 500;

const wait = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

/** What a click on an onboarding row does: ask for the permission, or open its settings. */
export function useOnboardingActions(track: TrackEvent) {
  const { checkPermission, requestPermission, openSettings } = usePermissions();

  const toggle = useCallback(
    async (type: PermissionType) => {
      try {
        track(ONBOARDING_EVENTS.PERMISSION_REQUESTED, { permission_type: type });
        const current = await checkPermission(type);
        if (current.requires_settings) {
          track(ONBOARDING_EVENTS.PERMISSION_SETTINGS_OPENED, {
            permission_type: type,
            status: current.status,
          });
          await openSettings(type, current.status);
          return;
        }
        // The row already says why; a request would only poll for half a minute.
        if (!current.can_request || current.reason) return;
        await requestPermission(type, current.status);
        await wait(RECHECK_DELAY_MS);
        const { status } = await checkPermission(type, true);
        if (status === "granted" || status === "denied") {
          track(
            status === "granted"
              ? ONBOARDING_EVENTS.PERMISSION_GRANTED
              : ONBOARDING_EVENTS.PERMISSION_DENIED,
            { permission_type: type, status },
          );
        }
      } catch (error) {
        console.error(`Failed to request ${type}:`, error);
      }
    },
    [track, checkPermission, requestPermission, openSettings],
  );

  // Taking a permission back happens in the system settings; polling then shows the change.
  const revoke = useCallback(
    async (type: PermissionType) => {
      try {
        track(ONBOARDING_EVENTS.PERMISSION_SETTINGS_OPENED, {
          permission_type: type,
          status: "granted",
        });
        await openSettings(type, "granted");
      } catch (error) {
        console.error(`Failed to open settings for ${type}:`, error);
      }
    },
    [track, openSettings],
  );

  return { toggle, revoke };
}
