import posthog from "posthog-js";
import {
  ANALYTICS_COUNT_AUTOMATED,
  ANALYTICS_HOST,
  ANALYTICS_PROJECT_KEY,
  isAnalyticsProjectKey,
} from "./config";
import type { AnalyticsClient } from "./analytics-client";

let started: AnalyticsClient | null = null;

/**
 * Starts the page's one PostHog client, or answers it when already started; the analytics
 * object and the feature flags share it. Throws when no valid project key is configured.
 */
export function startPostHogClient(): AnalyticsClient {
  if (started) return started;
  if (!isAnalyticsProjectKey(ANALYTICS_PROJECT_KEY)) {
    throw new Error("no valid analytics project key is configured for this build");
  }
  posthog.init(ANALYTICS_PROJECT_KEY, {
    api_host: ANALYTICS_HOST,
    capture_pageview: false,
    capture_pageleave: true,
    persistence: "localStorage",
    autocapture: false,
    disable_session_recording: true,
    // The pages run no script from elsewhere; the client must not try to add any.
    disable_external_dependency_loading: true,
    opt_out_useragent_filter: ANALYTICS_COUNT_AUTOMATED,
    loaded: (client) => {
      console.info("[PostHog] Initialized successfully");
      client.reloadFeatureFlags();
    },
  });
  started = {
    capture: (event, properties) => void posthog.capture(event, properties),
    identify: (distinctId, properties) => posthog.identify(distinctId, properties),
    reset: () => posthog.reset(),
    reloadFeatureFlags: () => posthog.reloadFeatureFlags(),
    isFeatureEnabled: (flag) => posthog.isFeatureEnabled(flag),
  };
  return started;
}
