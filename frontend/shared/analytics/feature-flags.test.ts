import { afterEach, describe, expect, it, vi } from "vitest";
import type { AnalyticsClient } from "./analytics-client";
import { createFeatureFlags, FEATURE_FLAGS } from "./feature-flags";

type ClientAnswer = boolean | undefined | "throws";

function flagsWith(state: "not configured" | "start fails" | "ready", answer?: ClientAnswer) {
  const client: AnalyticsClient = {
    capture: vi.fn(),
    identify: vi.fn(),
    reset: vi.fn(),
    reloadFeatureFlags: vi.fn(),
    isFeatureEnabled: vi.fn(() => {
      if (answer === "throws") throw new Error("flags broken");
      return answer;
    }),
  };
  const flags = createFeatureFlags({
    isConfigured: () => state !== "not configured",
    startClient: () => {
      if (state === "start fails") throw new Error("blocked");
      return client;
    },
  });
  flags.initFeatureFlags();
  return { flags, client };
}

afterEach(() => vi.restoreAllMocks());

describe("getFeatureFlag", () => {
  it.each<[string, "not configured" | "start fails" | "ready", ClientAnswer, string, boolean]>([
    ["not configured: the default", "not configured", undefined, FEATURE_FLAGS.BULK_EXPORT, true],
    ["start failed: the default", "start fails", true, FEATURE_FLAGS.TEAM_MANAGEMENT, false],
    ["flags not loaded yet: the default", "ready", undefined, FEATURE_FLAGS.BULK_EXPORT, true],
    ["flags not loaded, no default: off", "ready", undefined, "desktop-new-thing", false],
    ["not configured, no default: off", "not configured", undefined, "desktop-new-thing", false],
    ["the service's answer wins", "ready", true, FEATURE_FLAGS.TEAM_MANAGEMENT, true],
    ["also when it turns a default off", "ready", false, FEATURE_FLAGS.BULK_EXPORT, false],
    ["an unknown flag the service has: its answer", "ready", true, "desktop-new-thing", true],
    ["a failing client: the default", "ready", "throws", FEATURE_FLAGS.BULK_EXPORT, true],
  ])("%s", (_case, state, answer, flag, expected) => {
    vi.spyOn(console, "info").mockImplementation(() => undefined);
    vi.spyOn(console, "warn").mockImplementation(() => undefined);
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    expect(flagsWith(state, answer).flags.getFeatureFlag(flag)).toBe(expected);
  });

  it("before the start, a flag is answered from the defaults and says so", () => {
    const info = vi.spyOn(console, "info").mockImplementation(() => undefined);
    const { flags } = flagsWith("not configured");
    flags.getFeatureFlag(FEATURE_FLAGS.USE_SMALLEST_AI_TRANSCRIPTION);
    expect(info).toHaveBeenCalledWith(
      "[PostHog] Not initialized, using default for desktop-use-smallest-ai-transcription",
    );
  });
});

describe("the flag user", () => {
  it("is identified as a desktop user, flags reloaded, and reset on sign-out", () => {
    const { flags, client } = flagsWith("ready");
    flags.identifyFeatureFlagUser("uid-ann", { email: "ann@example.com", name: "Ann" });
    expect(client.identify).toHaveBeenCalledWith("uid-ann", {
      platform: "desktop",
      email: "ann@example.com",
      name: "Ann",
    });
    expect(client.reloadFeatureFlags).toHaveBeenCalled();
    flags.resetFeatureFlagUser();
    expect(client.reset).toHaveBeenCalled();
  });
});
