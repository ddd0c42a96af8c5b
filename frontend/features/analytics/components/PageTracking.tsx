import { usePageTracking } from "../hooks/usePageTracking";
import { analytics } from "../../../shared/analytics/instance";

/** Mounted inside the router; renders nothing. */
export function PageTracking() {
  usePageTracking(analytics);
  return null;
}
