// Whether this machine has been through onboarding. Sign-in reads it to choose where to go
// next, onboarding and the route guard write and read it; the flag outlives sign-out.
export const ONBOARDING_COMPLETE_KEY = "hasCompletedOnboarding";

export function isOnboardingComplete(): boolean {
  return localStorage.getItem(ONBOARDING_COMPLETE_KEY) === "true";
}

export function markOnboardingComplete(): void {
  localStorage.setItem(ONBOARDING_COMPLETE_KEY, "true");
}
