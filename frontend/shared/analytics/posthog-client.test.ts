import { installFakeShell, type FakeShell } from "@shell/testing/fake-shell";
import { afterAll, beforeAll, describe, expect, it, vi } from "vitest";
import { startFakes, type Fakes } from "../../../tests/fakes/launch";

// The real analytics client against the stand-in of the analytics service: what the product
// sends, as the service would receive it.

let fakes: Fakes;
let shell: FakeShell;

beforeAll(async () => {
  fakes = await startFakes(0);
  vi.stubEnv("VITE_ANALYTICS_HOST", `${fakes.origin}/analytics`);
  vi.stubEnv("VITE_ANALYTICS_PROJECT_KEY", `phc_${"k".repeat(43)}`);
  shell = installFakeShell({
    handle: (cmd) => (cmd === "plugin:app|version" ? "0.3.33" : null),
  });
});

afterAll(async () => {
  shell?.uninstall();
  vi.unstubAllEnvs();
  await fakes?.stop();
});

describe("the PostHog client", () => {
  it("sends the session's events with the common properties, and reads the flags", async () => {
    await fakes.script(
      "POST /analytics/flags/",
      Array.from({ length: 10 }, () => ({
        status: 200,
        body: { featureFlags: { "desktop-team-management": true }, featureFlagPayloads: {} },
      })),
    );
    vi.spyOn(console, "info").mockImplementation(() => undefined);
    const { Analytics } = await import("./analytics");
    const { getFeatureFlag, initFeatureFlags, FEATURE_FLAGS } = await import("./feature-flags");

    const analytics = Analytics.getInstance();
    analytics.initialize();
    initFeatureFlags();
    analytics.startSession();
    analytics.identify({
      uid: "uid-ann",
      email: "ann@example.com",
      displayName: "Ann",
      photoURL: null,
      imageUrl: null,
      profileImageUrl: null,
      provider: "google",
    });

    await vi.waitFor(
      async () => {
        const names = (await fakes.analyticsEvents()).map((received) => received.event);
        expect(names).toEqual(expect.arrayContaining(["session_start", "Application Opened"]));
      },
      { timeout: 15_000, interval: 200 },
    );
    const opened = (await fakes.analyticsEvents()).find((e) => e.event === "Application Opened");
    expect(opened?.distinct_id).toBe("uid-ann");
    expect(opened?.properties).toMatchObject({
      platform: "desktop",
      app_version: "0.3.33",
      session_id: analytics.getSessionId(),
      user_id: "uid-ann",
      account_id: "uid-ann",
      logged_in: true,
    });
    await vi.waitFor(() => expect(getFeatureFlag(FEATURE_FLAGS.TEAM_MANAGEMENT)).toBe(true), {
      timeout: 5_000,
    });
  }, 30_000);
});
