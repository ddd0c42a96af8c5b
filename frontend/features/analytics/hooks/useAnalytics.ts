import { analytics } from "../../../shared/analytics/instance";
import { ANALYTICS_EVENTS } from "../../../shared/analytics/events";

// Bound once, so that components can list these in effect dependencies without re-running.
const operations = {
  events: ANALYTICS_EVENTS,
  startSession: () => analytics.startSession(),
  endSession: () => analytics.endSession(),
  identify: analytics.identify.bind(analytics),
  reset: () => analytics.reset(),
  track: analytics.track.bind(analytics),
  trackScreen: analytics.trackScreen.bind(analytics),
  trackError: analytics.trackError.bind(analytics),
  trackPerformance: analytics.trackPerformance.bind(analytics),
  trackAuth: analytics.trackAuth.bind(analytics),
  trackPermission: analytics.trackPermission.bind(analytics),
  trackOnboarding: analytics.trackOnboarding.bind(analytics),
  trackRecording: analytics.trackRecording.bind(analytics),
  trackRecordingDetail: analytics.trackRecordingDetail.bind(analytics),
  trackAskMurvel: analytics.trackAskMurvel.bind(analytics),
  trackTask: analytics.trackTask.bind(analytics),
  trackUpload: analytics.trackUpload.bind(analytics),
  getSessionId: () => analytics.getSessionId(),
  isEnabled: () => analytics.isEnabled(),
};

export function useAnalytics() {
  return operations;
}
