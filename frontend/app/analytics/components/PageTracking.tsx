import { usePageTracking } from "../hooks/usePageTracking";
import { analytics } from "../instance";

/** Mounted inside the router; renders nothing. */
export function PageTracking() {
  usePageTracking(analytics);
  return null;
}
