import { isDesktopShell } from "@shell";
import { useEffect, useSyncExternalStore } from "react";
import { AUTH_LOGOUT_EVENT, useAuth } from "../../auth";
import { isOnboardingComplete } from "../../../shared/lib/onboarding-completion";
import { typesRequiredToContinue } from "../lib/onboarding-rules";
import {
  clearSetupCheckInFlight,
  decideRouteGuard,
  isSetupCheckInFlight,
  markSetupCheckInFlight,
  subscribeSetupCheckInFlight,
} from "../lib/route-guard";
import { usePermissions } from "./usePermissions";

export type RouteGuardDecision =
  { kind: "wait" } | { kind: "render" } | { kind: "redirect"; to: string };

/**
 * What `RouteGuard` shows: nothing yet, the page, or another route. Runs the guard's one silent
 * permission check of the run when the required permissions are not yet known.
 */
export function useRouteGuardDecision(requireSetupComplete: boolean): RouteGuardDecision {
  const { user, loading: sessionLoading } = useAuth();
  const { permissions, platform, loading, checkPermission } = usePermissions();
  const inFlight = useSyncExternalStore(subscribeSetupCheckInFlight, isSetupCheckInFlight);

  useEffect(() => {
    window.addEventListener(AUTH_LOGOUT_EVENT, clearSetupCheckInFlight);
    return () => window.removeEventListener(AUTH_LOGOUT_EVENT, clearSetupCheckInFlight);
  }, []);

  const step = decideRouteGuard({
    sessionLoading,
    permissionsLoading: loading,
    signedIn: user !== null,
    requireSetupComplete,
    desktop: isDesktopShell(),
    onboardingComplete: isOnboardingComplete(),
    platformName: platform?.name ?? null,
    microphone: permissions.microphone.status,
    accessibility: permissions.accessibility.status,
    setupCheckInFlight: inFlight,
  });

  const platformName = platform?.name;
  useEffect(() => {
    // Set already: another guard of this run (or React's second strict-mode run) has checked.
    if ((step.kind !== "check" && step.kind !== "admit") || isSetupCheckInFlight()) return;
    markSetupCheckInFlight();
    if (step.kind === "check") {
      // Failures are logged by the provider and leave "error", which sends the user to onboarding.
      typesRequiredToContinue(platformName).forEach((type) => {
        checkPermission(type, true).catch(() => undefined);
      });
    }
  }, [step.kind, platformName, checkPermission]);

  if (step.kind === "check") return { kind: "wait" };
  if (step.kind === "admit") return { kind: "render" };
  return step;
}
