import { useContext } from "react";
import { AuthContext } from "../../auth";
import { usePermissions } from "../../permissions";
import { isOnboardingComplete } from "../../../shared/lib/onboarding-completion";

/** Signed in, onboarded, microphone granted, permissions settled. */
export function useDetectionReady(): { ready: boolean; userId: string | null } {
  const userId = useContext(AuthContext)?.user?.uid ?? null;
  const { permissions, loading } = usePermissions();
  const ready =
    userId !== null &&
    isOnboardingComplete() &&
    permissions.microphone?.status === "granted" &&
    !loading;
  return { ready, userId };
}
