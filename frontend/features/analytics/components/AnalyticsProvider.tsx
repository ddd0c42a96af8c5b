import { useState, type ReactNode } from "react";
import { initFeatureFlags } from "../../../shared/analytics";
import { analytics } from "../../../shared/analytics/instance";
import { useAnalyticsSession } from "../hooks/useAnalyticsSession";

// Both starts are idempotent. They run while the root first renders, before any child's effect
// can record an event, and not at import, so tests and pages without the root start nothing.
function startAnalytics(): true {
  analytics.initialize();
  initFeatureFlags();
  return true;
}

/** Starts analytics and holds the application session for as long as the root is mounted. */
export function AnalyticsProvider({ children }: { children: ReactNode }) {
  useState(startAnalytics);
  useAnalyticsSession(analytics);
  return children;
}
