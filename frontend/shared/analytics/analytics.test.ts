import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { AuthUser } from "../identity/auth-user";
import { Analytics, type AnalyticsDependencies } from "./analytics";
import type { AnalyticsClient, AnalyticsProperties } from "./analytics-client";

interface Captured {
  event: string;
  properties: AnalyticsProperties;
}

function fakeClient() {
  const captured: Captured[] = [];
  const client: AnalyticsClient & { captured: Captured[] } = {
    captured,
    capture: vi.fn((event: string, properties: AnalyticsProperties) =>
      captured.push({ event, properties }),
    ),
    identify: vi.fn(),
    reset: vi.fn(),
    reloadFeatureFlags: vi.fn(),
    isFeatureEnabled: vi.fn(() => undefined),
  };
  return client;
}

const ann: AuthUser = {
  uid: "uid-ann",
  email: "ann@example.com",
  displayName: "Ann",
  photoURL: null,
  imageUrl: null,
  profileImageUrl: null,
  provider: "apple",
};

// Lets the version lookup and the events waiting for it run.
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

let clock: number;
let sessions: number;

function setup(overrides: Partial<AnalyticsDependencies> = {}) {
  const client = fakeClient();
  const analytics = new Analytics({
    startClient: () => client,
    isDesktop: () => true,
    readAppVersion: async () => "0.3.33",
    now: () => new Date(clock),
    newSessionId: () => `session-${++sessions}`,
    ...overrides,
  });
  analytics.initialize();
  return { analytics, client };
}

beforeEach(() => {
  clock = Date.parse("2026-03-01T10:00:00.000Z");
  sessions = 0;
});

afterEach(() => vi.restoreAllMocks());

describe("common properties", () => {
  it.each<[string, Partial<AnalyticsDependencies>, AnalyticsProperties, AnalyticsProperties]>([
    [
      "desktop, nothing of its own",
      {},
      {},
      {
        platform: "desktop",
        app_version: "0.3.33",
        session_id: "session-1",
        timestamp: "2026-03-01T10:00:00.000Z",
        user_id: "uid-ann",
      },
    ],
    [
      "the event's own properties win on a clash",
      {},
      { platform: "overlay", user_id: "someone-else", count: 3 },
      {
        platform: "overlay",
        app_version: "0.3.33",
        session_id: "session-1",
        timestamp: "2026-03-01T10:00:00.000Z",
        user_id: "someone-else",
        count: 3,
      },
    ],
    [
      "browser mode: web, and no installed version",
      { isDesktop: () => false, readAppVersion: async () => null },
      { tab: "summary" },
      {
        platform: "web",
        app_version: null,
        session_id: "session-1",
        timestamp: "2026-03-01T10:00:00.000Z",
        user_id: "uid-ann",
        tab: "summary",
      },
    ],
    [
      "an unreadable version is left empty, the event still goes",
      { readAppVersion: () => Promise.reject(new Error("no shell")) },
      {},
      {
        platform: "desktop",
        app_version: null,
        session_id: "session-1",
        timestamp: "2026-03-01T10:00:00.000Z",
        user_id: "uid-ann",
      },
    ],
  ])("%s", async (_case, dependencies, own, expected) => {
    vi.spyOn(console, "warn").mockImplementation(() => undefined);
    const { analytics, client } = setup(dependencies);
    analytics.startSession();
    analytics.identify(ann);
    analytics.track("task_created", own);
    await settle();
    expect(client.captured.at(-1)).toEqual({ event: "task_created", properties: expected });
  });

  it("events recorded before the version is known wait for it and keep their order", async () => {
    let answer: (version: string) => void = () => undefined;
    const version = new Promise<string>((resolve) => (answer = resolve));
    const { analytics, client } = setup({ readAppVersion: () => version });
    analytics.track("first");
    analytics.track("second");
    expect(client.captured).toEqual([]);
    answer("1.2.3");
    await settle();
    analytics.track("third");
    expect(client.captured.map((c) => [c.event, c.properties.app_version])).toEqual([
      ["first", "1.2.3"],
      ["second", "1.2.3"],
      ["third", "1.2.3"],
    ]);
  });
});

describe('"Application Opened"', () => {
  type Step = "startSession" | "identify" | "endSession";
  it.each<[string, Step[], number]>([
    ["session, then sign-in", ["startSession", "identify"], 1],
    ["sign-in, then session", ["identify", "startSession"], 1],
    ["signed-in reports repeat within a session", ["startSession", "identify", "identify"], 1],
    ["a new session sends it again", ["identify", "startSession", "endSession", "startSession"], 2],
    ["no user, no event", ["startSession"], 0],
    ["no session, no event", ["identify"], 0],
  ])("%s: sent %i time(s)", async (_case, steps, times) => {
    const { analytics, client } = setup();
    steps.forEach((step) => (step === "identify" ? analytics.identify(ann) : analytics[step]()));
    await settle();
    const opened = client.captured.filter((c) => c.event === "Application Opened");
    expect(opened).toHaveLength(times);
    opened.forEach(({ properties }) =>
      expect(properties).toMatchObject({
        opened_at: "2026-03-01T10:00:00.000Z",
        account_id: "uid-ann",
        logged_in: true,
      }),
    );
  });
});

describe("sessions and identity", () => {
  it("a session reports its start and its whole length", async () => {
    const { analytics, client } = setup();
    analytics.startSession();
    clock += 61_999;
    analytics.endSession();
    analytics.endSession();
    await settle();
    expect(client.captured.map((c) => c.event)).toEqual(["session_start", "session_end"]);
    expect(client.captured[0]?.properties.session_start_time).toBe("2026-03-01T10:00:00.000Z");
    expect(client.captured[1]?.properties).toMatchObject({
      session_duration_seconds: 61,
      session_duration_ms: 61_999,
    });
  });

  it("identify names the user to the client and reloads the flags; reset forgets the user", async () => {
    const { analytics, client } = setup();
    analytics.identify(ann);
    expect(client.identify).toHaveBeenCalledWith("uid-ann", {
      platform: "desktop",
      email: "ann@example.com",
      name: "Ann",
      provider: "apple",
    });
    expect(client.reloadFeatureFlags).toHaveBeenCalled();
    analytics.reset();
    analytics.track("after_reset");
    await settle();
    expect(client.reset).toHaveBeenCalled();
    expect(client.captured.at(-1)?.properties.user_id).toBeNull();
  });
});

describe("failures never reach the caller", () => {
  it("after a failed start every call does nothing", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => undefined);
    const { analytics } = setup({
      startClient: () => {
        throw new Error("blocked");
      },
    });
    expect(() => {
      analytics.startSession();
      analytics.identify(ann);
      analytics.track("task_created");
      analytics.reset();
      analytics.endSession();
    }).not.toThrow();
    await settle();
    expect(error).toHaveBeenCalledWith(
      "[Analytics] Failed to initialize PostHog:",
      expect.any(Error),
    );
    expect(analytics.isEnabled()).toBe(false);
    expect(analytics.config.enabled).toBe(false);
    expect(error).toHaveBeenCalledTimes(1);
  });

  it("a client that throws while capturing is logged and swallowed", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => undefined);
    const { analytics, client } = setup();
    vi.mocked(client.capture).mockImplementation(() => {
      throw new Error("quota");
    });
    await settle();
    expect(() => analytics.track("task_deleted")).not.toThrow();
    expect(error).toHaveBeenCalledWith(
      "[Analytics] Failed to track event task_deleted",
      expect.any(Error),
    );
  });
});
