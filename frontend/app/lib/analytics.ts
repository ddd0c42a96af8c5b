// The product's analytics events. The analytics service's client registers itself as a sink;
// until one is registered, events are only written to the console, so recording an event never
// fails or waits.
export const ANALYTICS_EVENTS = {
  API_ERROR: "api_error",
  ERROR_OCCURRED: "error_occurred",
  AUTH_LOGIN_STARTED: "auth_login_started",
  AUTH_LOGIN_SUCCESS: "auth_login_success",
  AUTH_LOGIN_FAILED: "auth_login_failed",
  AUTH_LOGOUT: "auth_logout",
} as const;

export type AnalyticsProperties = Record<string, unknown>;

export interface AnalyticsSink {
  track(event: string, properties: AnalyticsProperties): void;
  identify(userId: string, traits: AnalyticsProperties): void;
  reset(): void;
}

const sinks = new Set<AnalyticsSink>();

function forEachSink(action: (sink: AnalyticsSink) => void): void {
  sinks.forEach((sink) => {
    try {
      action(sink);
    } catch (error) {
      console.warn("[Analytics] A sink failed:", error);
    }
  });
}

export const analytics = {
  track(event: string, properties: AnalyticsProperties = {}): void {
    console.debug("[Analytics]", event, properties);
    forEachSink((sink) => sink.track(event, properties));
  },
  identify(userId: string, traits: AnalyticsProperties = {}): void {
    forEachSink((sink) => sink.identify(userId, traits));
  },
  reset(): void {
    forEachSink((sink) => sink.reset());
  },
};

/** Adds a sink; the answer removes it again. */
export function addAnalyticsSink(sink: AnalyticsSink): () => void {
  sinks.add(sink);
  return () => sinks.delete(sink);
}
