export { analytics, ANALYTICS_EVENTS, type AnalyticsProperties } from "../analytics";
