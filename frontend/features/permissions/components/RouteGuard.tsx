import type { ReactNode } from "react";
import { Navigate } from "react-router";
import { useRouteGuardDecision } from "../hooks/useRouteGuardDecision";

interface RouteGuardProps {
  children: ReactNode;
  requireSetupComplete?: boolean;
}

/** Keeps signed-out users on the login page and desktop users without a finished setup on onboarding. */
export function RouteGuard({ children, requireSetupComplete = false }: RouteGuardProps) {
  const decision = useRouteGuardDecision(requireSetupComplete);
  if (decision.kind === "wait") return null;
  if (decision.kind === "redirect") return <Navigate to={decision.to} replace />;
  return children;
}
