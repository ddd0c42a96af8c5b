import type { PermissionEntries, PermissionType } from "./permission-types";
import { isMacOS } from "./platform";

/** The types onboarding checks at start and reports at the end: one step, or two on macOS. */
export function onboardingPermissionTypes(platformName: string | undefined): PermissionType[] {
  return isMacOS(platformName) ? ["microphone", "accessibility"] : ["microphone"];
}

/**
 * The types that must be granted before a user may continue to the main pages. Outside macOS
 * none is: a computer without a usable microphone still reaches the library and imports. The
 * route guard asks exactly this too, so the two never send a user back and forth.
 */
export function typesRequiredToContinue(platformName: string | undefined): PermissionType[] {
  return isMacOS(platformName) ? ["microphone", "accessibility"] : [];
}

export function canContinue(entries: PermissionEntries, platformName: string | undefined): boolean {
  return typesRequiredToContinue(platformName).every((type) => entries[type].status === "granted");
}

export type OnboardingCompletion = {
  permissions_granted: PermissionType[];
  permissions_denied: PermissionType[];
};

/** Everything not granted at the end counts as denied, whatever the reason. */
export function onboardingCompletion(
  entries: PermissionEntries,
  platformName: string | undefined,
): OnboardingCompletion {
  const types = onboardingPermissionTypes(platformName);
  return {
    permissions_granted: types.filter((type) => entries[type].status === "granted"),
    permissions_denied: types.filter((type) => entries[type].status !== "granted"),
  };
}
