import type { PostHog } from "posthog-js";
import {
  ANALYTICS_COUNT_AUTOMATED,
  ANALYTICS_HOST,
  ANALYTICS_PROJECT_KEY,
  isAnalyticsProjectKey,
} from "./config";
import type { AnalyticsClient } from "./analytics-client";
import { afterFirstPaintSettled } from "../lib/after-first-paint";

let started: AnalyticsClient | null = null;

/**
 * Starts the page's one PostHog client, or answers it when already started; the analytics
 * object and the feature flags share it. Throws when no valid project key is configured.
 *
 * The library is fetched in the background once the first screen has painted, so that it
 * does not wait for it:
 * calls made meanwhile are kept and replayed in order, and flags read as not loaded yet.
 */
export function startPostHogClient(): AnalyticsClient {
  if (started) return started;
  if (!isAnalyticsProjectKey(ANALYTICS_PROJECT_KEY)) {
    throw new Error("no valid analytics project key is configured for this build");
  }
  let loaded: PostHog | null = null;
  let failed = false;
  let waiting: ((client: PostHog) => void)[] = [];
  const whenLoaded = (call: (client: PostHog) => void) => {
    if (loaded) call(loaded);
    else if (!failed) waiting.push(call);
  };
  afterFirstPaintSettled()
    .then(() => import("posthog-js"))
    .then(
      ({ default: posthog }) => {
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
        loaded = posthog;
        for (const call of waiting) call(posthog);
        waiting = [];
      },
      (error: unknown) => {
        console.error("[PostHog] Failed to load:", error);
        failed = true;
        waiting = [];
      },
    );
  started = {
    capture: (event, properties) => whenLoaded((client) => void client.capture(event, properties)),
    identify: (distinctId, properties) =>
      whenLoaded((client) => client.identify(distinctId, properties)),
    reset: () => whenLoaded((client) => client.reset()),
    reloadFeatureFlags: () => whenLoaded((client) => client.reloadFeatureFlags()),
    isFeatureEnabled: (flag) => loaded?.isFeatureEnabled(flag),
  };
  return started;
}
