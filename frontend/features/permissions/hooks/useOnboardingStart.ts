import { useEffect, useEffectEvent, useRef, useState } from "react";
import { ONBOARDING_EVENTS, type TrackEvent } from "../lib/onboarding-events";
import { onboardingPermissionTypes } from "../lib/onboarding-rules";
import { usePermissions } from "./usePermissions";

/**
 * Announces the onboarding once per page and silently checks its permissions, so that the rows
 * show real states from the first frame. Answers whether those checks are done.
 */
export function useOnboardingStart(active: boolean, track: TrackEvent): boolean {
  const { platform, checkPermission } = usePermissions();
  const [checked, setChecked] = useState(false);
  const announced = useRef(false);
  const platformName = platform?.name;
  // The page may be handed a new function on every render; that must not start the checks again.
  const announce = useEffectEvent((steps: number) => {
    track(ONBOARDING_EVENTS.ONBOARDING_STARTED, { total_steps: steps });
  });

  useEffect(() => {
    if (!active || platformName === undefined) return;
    const types = onboardingPermissionTypes(platformName);
    if (!announced.current) {
      announced.current = true;
      announce(types.length);
    }
    // A failed check is logged by the provider and shows as an "error" row.
    void Promise.allSettled(types.map((type) => checkPermission(type, true))).then(() =>
      setChecked(true),
    );
  }, [active, platformName, checkPermission]);

  return checked;
}
