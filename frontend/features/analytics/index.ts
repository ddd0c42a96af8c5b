// The page side of analytics: the session the root holds and the screens it reports.
export { AnalyticsProvider } from "./components/AnalyticsProvider";
export { PageTracking } from "./components/PageTracking";
export { useAnalytics } from "./hooks/useAnalytics";
export { ANALYTICS_SCREENS, screenNameForPath } from "./lib/screen-names";
