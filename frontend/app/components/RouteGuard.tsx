import { isDesktopShell } from "@shell";
import type { ReactNode } from "react";
import { Navigate } from "react-router";
import { useAuth } from "../hooks/useAuth";
import { decideGuard } from "../lib/guard-decision";

interface RouteGuardProps {
  children: ReactNode;
  requireSetupComplete?: boolean;
}

/** Keeps signed-out users on the login page and desktop users without a finished setup on onboarding. */
export function RouteGuard({ children, requireSetupComplete = false }: RouteGuardProps) {
  const { user, loading } = useAuth();
  const decision = decideGuard({
    sessionLoading: loading,
    signedIn: user !== null,
    requireSetupComplete,
    desktop: isDesktopShell(),
    onboardingComplete: localStorage.getItem("hasCompletedOnboarding") === "true",
  });
  if (decision.kind === "wait") return null;
  if (decision.kind === "redirect") return <Navigate to={decision.to} replace />;
  return children;
}
