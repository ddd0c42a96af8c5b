// What the rest of the app uses of analytics and feature flags.
export { AnalyticsProvider } from "./components/AnalyticsProvider";
export { PageTracking } from "./components/PageTracking";
export { useAnalytics } from "./hooks/useAnalytics";
export { analytics } from "./instance";
export type { AnalyticsProperties } from "./lib/analytics-client";
export { ANALYTICS_EVENTS } from "./lib/events";
export {
  FEATURE_FLAGS,
  getFeatureFlag,
  identifyFeatureFlagUser,
  initFeatureFlags,
  resetFeatureFlagUser,
} from "./lib/feature-flags";
export { ANALYTICS_SCREENS, screenNameForPath } from "./lib/screen-names";
