export interface GuardInput {
  sessionLoading: boolean;
  signedIn: boolean;
  requireSetupComplete: boolean;
  desktop: boolean;
  onboardingComplete: boolean;
}

export type GuardDecision =
  { kind: "wait" } | { kind: "render" } | { kind: "redirect"; to: string };

/**
 * What `RouteGuard` does with a page. The onboarding page lets a user who finished it go to
 * "/app" whatever the microphone says on Windows and Linux, so the guard asks no more than
 * that here; otherwise the two would send a user with a denied microphone back and forth.
 */
export function decideGuard(input: GuardInput): GuardDecision {
  if (input.sessionLoading) return { kind: "wait" };
  if (!input.signedIn) return { kind: "redirect", to: "/login" };
  if (input.requireSetupComplete && input.desktop && !input.onboardingComplete) {
    return { kind: "redirect", to: "/onboarding" };
  }
  return { kind: "render" };
}
