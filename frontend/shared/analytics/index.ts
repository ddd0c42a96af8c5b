// The analytics engine every layer records through, the backend client included.
export { analytics } from "./instance";
export type { Analytics } from "./analytics";
export type { AnalyticsProperties } from "./analytics-client";
export { ANALYTICS_EVENTS } from "./events";
export {
  FEATURE_FLAGS,
  getFeatureFlag,
  identifyFeatureFlagUser,
  initFeatureFlags,
  resetFeatureFlagUser,
} from "./feature-flags";
