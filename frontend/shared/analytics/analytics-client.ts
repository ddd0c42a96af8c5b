export type AnalyticsProperties = Record<string, unknown>;

/** What the app uses of the analytics service's client; the product's is PostHog. */
export interface AnalyticsClient {
  capture(event: string, properties: AnalyticsProperties): void;
  identify(distinctId: string, properties: AnalyticsProperties): void;
  reset(): void;
  reloadFeatureFlags(): void;
  /** Undefined while the flags have not loaded, and for a flag the service does not know. */
  isFeatureEnabled(flag: string): boolean | undefined;
}
