/** Sends one analytics event; the page is given the app's analytics service through this. */
export type TrackEvent = (event: string, properties: Record<string, unknown>) => void;

/** The analytics events of the onboarding page. */
export const ONBOARDING_EVENTS = {
  ONBOARDING_STARTED: "onboarding_started",
  ONBOARDING_COMPLETED: "onboarding_completed",
  PERMISSION_REQUESTED: "permission_requested",
  PERMISSION_SETTINGS_OPENED: "permission_settings_opened",
  PERMISSION_GRANTED: "permission_granted",
  PERMISSION_DENIED: "permission_denied",
} as const;
