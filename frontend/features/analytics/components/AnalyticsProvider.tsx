import type { ReactNode } from "react";
import { useAnalyticsSession } from "../hooks/useAnalyticsSession";
import { analytics } from "../../../shared/analytics/instance";

/** Holds the application session for as long as the root is mounted. */
export function AnalyticsProvider({ children }: { children: ReactNode }) {
  useAnalyticsSession(analytics);
  return children;
}
