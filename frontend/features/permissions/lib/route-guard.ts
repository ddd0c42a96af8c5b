import { typesRequiredToContinue } from "./onboarding-rules";
import type { PermissionEntryStatus } from "./permission-types";
import { isMacOS } from "./platform";

export interface RequiredPermissionsEvaluation {
  allGranted: boolean;
  isNotYetKnown: boolean;
}

const notYetKnown = (status: PermissionEntryStatus) =>
  status === "checking" || status === "notdetermined";

/** The second status (accessibility) counts on macOS only. */
export function evaluateRequiredPermissions(
  microphone: PermissionEntryStatus,
  second: PermissionEntryStatus,
  platformName: string,
): RequiredPermissionsEvaluation {
  const counted = isMacOS(platformName) ? [microphone, second] : [microphone];
  return {
    allGranted: counted.every((status) => status === "granted"),
    isNotYetKnown: counted.some(notYetKnown),
  };
}

// Shared by every guard of the run, so a guard mounted later does not check again; sign-out
// clears it. Guards follow it as an external store.
let setupCheckInFlight = false;
const flagListeners = new Set<() => void>();

function setSetupCheckInFlight(value: boolean): void {
  if (setupCheckInFlight === value) return;
  setupCheckInFlight = value;
  flagListeners.forEach((listener) => listener());
}

export function isSetupCheckInFlight(): boolean {
  return setupCheckInFlight;
}

export function markSetupCheckInFlight(): void {
  setSetupCheckInFlight(true);
}

export function clearSetupCheckInFlight(): void {
  setSetupCheckInFlight(false);
}

export function subscribeSetupCheckInFlight(listener: () => void): () => void {
  flagListeners.add(listener);
  return () => flagListeners.delete(listener);
}

export interface RouteGuardInput {
  sessionLoading: boolean;
  permissionsLoading: boolean;
  signedIn: boolean;
  requireSetupComplete: boolean;
  desktop: boolean;
  onboardingComplete: boolean;
  platformName: string | null;
  microphone: PermissionEntryStatus;
  accessibility: PermissionEntryStatus;
  setupCheckInFlight: boolean;
}

/**
 * - "wait": render nothing yet;
 * - "check": render nothing and silently check the required permissions (once per run);
 * - "admit": render the page and remember that the user was let in;
 * - "render": render the page (no setup asked of this route);
 * - "redirect": replace the route.
 */
export type RouteGuardStep =
  | { kind: "wait" }
  | { kind: "check" }
  | { kind: "admit" }
  | { kind: "render" }
  | { kind: "redirect"; to: string };

/**
 * What the route guard does with a page. Only the types the onboarding page requires are asked
 * for (none outside macOS), so the guard admits exactly what the page lets through.
 */
export function decideRouteGuard(input: RouteGuardInput): RouteGuardStep {
  if (input.sessionLoading || input.permissionsLoading) return { kind: "wait" };
  if (!input.signedIn) return { kind: "redirect", to: "/login" };
  if (!input.requireSetupComplete || !input.desktop) return { kind: "render" };
  if (!input.onboardingComplete) return { kind: "redirect", to: "/onboarding" };
  if (input.platformName === null) return { kind: "wait" };
  if (typesRequiredToContinue(input.platformName).length === 0) return { kind: "admit" };

  const { allGranted, isNotYetKnown } = evaluateRequiredPermissions(
    input.microphone,
    input.accessibility,
    input.platformName,
  );
  if (isNotYetKnown && !input.setupCheckInFlight) return { kind: "check" };
  if (allGranted) return { kind: "admit" };
  return { kind: "redirect", to: "/onboarding" };
}
