import { ANALYTICS_PROJECT_KEY } from "./config";
import type { AnalyticsClient } from "./analytics-client";
import { startPostHogClient } from "./posthog-client";

export const FEATURE_FLAGS = {
  USE_SMALLEST_AI_TRANSCRIPTION: "desktop-use-smallest-ai-transcription",
  BULK_EXPORT: "desktop-bulk-export",
  TEAM_MANAGEMENT: "desktop-team-management",
} as const;

const FLAG_DEFAULTS: Record<string, boolean> = {
  [FEATURE_FLAGS.USE_SMALLEST_AI_TRANSCRIPTION]: false,
  [FEATURE_FLAGS.BULK_EXPORT]: true,
  [FEATURE_FLAGS.TEAM_MANAGEMENT]: false,
};

const defaultFor = (flag: string): boolean => FLAG_DEFAULTS[flag] ?? false;

export interface FeatureFlagDependencies {
  isConfigured(): boolean;
  startClient(): AnalyticsClient;
}

/** Remote feature flags that answer their built-in defaults whenever the service cannot. */
export function createFeatureFlags(dependencies: FeatureFlagDependencies) {
  let client: AnalyticsClient | null = null;
  let attempted = false;

  return {
    initFeatureFlags(): void {
      if (attempted || !dependencies.isConfigured()) return;
      attempted = true;
      try {
        client = dependencies.startClient();
      } catch (error) {
        console.error("[PostHog] Failed to initialize:", error);
      }
    },

    identifyFeatureFlagUser(uid: string, traits: { email: string | null; name: string | null }) {
      if (!client) return;
      try {
        client.identify(uid, { platform: "desktop", email: traits.email, name: traits.name });
        client.reloadFeatureFlags();
      } catch (error) {
        console.error("[PostHog] Failed to identify the user:", error);
      }
    },

    resetFeatureFlagUser(): void {
      if (!client) return;
      try {
        client.reset();
      } catch (error) {
        console.error("[PostHog] Failed to reset the identity:", error);
      }
    },

    getFeatureFlag(flag: string): boolean {
      if (!client) {
        console.info(`[PostHog] Not initialized, using default for ${flag}`);
        return defaultFor(flag);
      }
      try {
        return client.isFeatureEnabled(flag) ?? defaultFor(flag);
      } catch (error) {
        console.warn(`[PostHog] Could not read the flag ${flag}:`, error);
        return defaultFor(flag);
      }
    },
  };
}

export const { initFeatureFlags, identifyFeatureFlagUser, resetFeatureFlagUser, getFeatureFlag } =
  createFeatureFlags({
    isConfigured: () => ANALYTICS_PROJECT_KEY !== "",
    startClient: startPostHogClient,
  });
