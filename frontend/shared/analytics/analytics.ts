import { getVersion, isDesktopShell } from "@shell";
import type { AuthUser } from "../identity/auth-user";
import type { AnalyticsClient, AnalyticsProperties } from "./analytics-client";
import { ANALYTICS_EVENTS } from "./events";
import { startPostHogClient } from "./posthog-client";

export interface AnalyticsDependencies {
  /** Starts the service's client; throws when it cannot. */
  startClient(): AnalyticsClient;
  isDesktop(): boolean;
  /** The installed application's version; null where there is none (browser mode). */
  readAppVersion(): Promise<string | null>;
  now(): Date;
  newSessionId(): string;
}

const productDependencies: AnalyticsDependencies = {
  startClient: startPostHogClient,
  isDesktop: isDesktopShell,
  readAppVersion: async () => (isDesktopShell() ? getVersion() : null),
  now: () => new Date(),
  newSessionId: () => crypto.randomUUID(),
};

/**
 * The app's analytics: one application session, common properties on every event, the
 * signed-in user's identity. Never fails its caller: client failures are logged and swallowed,
 * and after a failed start every call does nothing.
 */
export class Analytics {
  private static instance: Analytics | null = null;

  static getInstance(): Analytics {
    Analytics.instance ??= new Analytics(productDependencies);
    return Analytics.instance;
  }

  readonly config = { enabled: true, debug: false };
  private client: AnalyticsClient | null = null;
  private isInitialized = false;
  private sessionId = "";
  private sessionStartTime: Date | null = null;
  private currentUserId: string | null = null;
  private trackedApplicationOpenedSessionId: string | null = null;
  private appVersion: string | null = null;
  // Events recorded before the version is known wait for it, so every event carries it.
  private versionKnown = false;
  private versionRead: Promise<void> = Promise.resolve();

  constructor(private readonly dependencies: AnalyticsDependencies) {}

  initialize(): void {
    if (this.isInitialized || !this.config.enabled) return;
    try {
      this.client = this.dependencies.startClient();
      this.isInitialized = true;
    } catch (error) {
      console.error("[Analytics] Failed to initialize PostHog:", error);
      this.config.enabled = false;
      return;
    }
    this.versionRead = this.dependencies
      .readAppVersion()
      .then(
        (version) => void (this.appVersion = version),
        (error: unknown) =>
          console.warn("[Analytics] Could not read the application version:", error),
      )
      .finally(() => (this.versionKnown = true));
  }

  startSession(): void {
    const start = this.dependencies.now();
    this.sessionId = this.dependencies.newSessionId();
    this.sessionStartTime = start;
    this.trackedApplicationOpenedSessionId = null;
    this.track(ANALYTICS_EVENTS.SESSION_START, { session_start_time: start.toISOString() });
    this.trackApplicationOpened();
  }

  endSession(): void {
    if (!this.sessionStartTime) return;
    const durationMs = this.dependencies.now().getTime() - this.sessionStartTime.getTime();
    this.track(ANALYTICS_EVENTS.SESSION_END, {
      session_duration_seconds: Math.floor(durationMs / 1000),
      session_duration_ms: durationMs,
    });
    this.sessionStartTime = null;
  }

  identify(user: AuthUser): void {
    if (!this.isEnabled() || !this.client) return;
    this.currentUserId = user.uid;
    try {
      this.client.identify(user.uid, {
        platform: this.platform(),
        email: user.email,
        name: user.displayName,
        provider: user.provider,
      });
      this.client.reloadFeatureFlags();
    } catch (error) {
      console.error("[Analytics] Failed to identify the user:", error);
    }
    this.trackApplicationOpened();
  }

  reset(): void {
    if (!this.isInitialized || !this.client) return;
    this.currentUserId = null;
    try {
      this.client.reset();
    } catch (error) {
      console.error("[Analytics] Failed to reset the identity:", error);
    }
  }

  track(event: string, properties: AnalyticsProperties = {}): void {
    const client = this.client;
    if (!this.isEnabled() || !client) return;
    const common = {
      platform: this.platform(),
      session_id: this.sessionId,
      timestamp: this.dependencies.now().toISOString(),
      user_id: this.currentUserId,
    };
    const send = () => {
      try {
        client.capture(event, { ...common, app_version: this.appVersion, ...properties });
      } catch (error) {
        console.error(`[Analytics] Failed to track event ${event}`, error);
      }
    };
    if (this.versionKnown) send();
    else void this.versionRead.then(send);
  }

  trackScreen(screenName: string, properties: AnalyticsProperties = {}): void {
    this.track(ANALYTICS_EVENTS.SCREEN_VIEWED, { screen_name: screenName, ...properties });
  }

  trackError(properties: AnalyticsProperties): void {
    this.track(ANALYTICS_EVENTS.ERROR_OCCURRED, properties);
  }

  trackPerformance(properties: AnalyticsProperties): void {
    this.track(ANALYTICS_EVENTS.API_LATENCY, properties);
  }

  trackAuth(event: string, properties?: AnalyticsProperties): void {
    this.track(event, properties);
  }

  trackPermission(event: string, properties?: AnalyticsProperties): void {
    this.track(event, properties);
  }

  trackOnboarding(event: string, properties?: AnalyticsProperties): void {
    this.track(event, properties);
  }

  trackRecording(event: string, properties?: AnalyticsProperties): void {
    this.track(event, properties);
  }

  trackRecordingDetail(event: string, properties?: AnalyticsProperties): void {
    this.track(event, properties);
  }

  trackAskMurvel(event: string, properties?: AnalyticsProperties): void {
    this.track(event, properties);
  }

  trackTask(event: string, properties?: AnalyticsProperties): void {
    this.track(event, properties);
  }

  trackUpload(event: string, properties?: AnalyticsProperties): void {
    this.track(event, properties);
  }

  getSessionId(): string {
    return this.sessionId;
  }

  isEnabled(): boolean {
    return this.config.enabled && this.isInitialized;
  }

  private platform(): "desktop" | "web" {
    return this.dependencies.isDesktop() ? "desktop" : "web";
  }

  // Sent once per session, as soon as both a session and a signed-in user exist, in
  // whichever order they arrive.
  private trackApplicationOpened(): void {
    if (!this.currentUserId || !this.sessionStartTime) return;
    if (this.trackedApplicationOpenedSessionId === this.sessionId) return;
    this.trackedApplicationOpenedSessionId = this.sessionId;
    this.track(ANALYTICS_EVENTS.APPLICATION_OPENED, {
      opened_at: this.sessionStartTime.toISOString(),
      account_id: this.currentUserId,
      logged_in: true,
    });
  }
}
