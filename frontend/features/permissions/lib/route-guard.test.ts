import { describe, expect, it } from "vitest";
import { canContinue } from "./onboarding-rules";
import { initialPermissionEntries } from "./permission-definitions";
import type { PermissionEntryStatus } from "./permission-types";
import {
  decideRouteGuard,
  evaluateRequiredPermissions,
  type RouteGuardInput,
  type RouteGuardStep,
} from "./route-guard";

const STATUSES: PermissionEntryStatus[] = [
  "granted",
  "denied",
  "notdetermined",
  "restricted",
  "checking",
  "error",
];

describe("evaluateRequiredPermissions", () => {
  it.each<[PermissionEntryStatus, PermissionEntryStatus, string, boolean, boolean]>([
    ["granted", "denied", "windows", true, false],
    ["granted", "notdetermined", "linux", true, false],
    ["checking", "granted", "windows", false, true],
    ["notdetermined", "granted", "linux", false, true],
    ["denied", "granted", "windows", false, false],
    ["error", "granted", "browser", false, false],
    ["granted", "granted", "macos", true, false],
    ["granted", "denied", "macos", false, false],
    ["granted", "checking", "macos", false, true],
    ["denied", "notdetermined", "macos", false, true],
  ])("microphone %s, second %s on %s", (microphone, second, platform, allGranted, unknown) => {
    expect(evaluateRequiredPermissions(microphone, second, platform)).toEqual({
      allGranted,
      isNotYetKnown: unknown,
    });
  });
});

const setUp: RouteGuardInput = {
  sessionLoading: false,
  permissionsLoading: false,
  signedIn: true,
  requireSetupComplete: true,
  desktop: true,
  onboardingComplete: true,
  platformName: "macos",
  microphone: "granted",
  accessibility: "granted",
  setupCheckInFlight: false,
};
const wait: RouteGuardStep = { kind: "wait" };
const check: RouteGuardStep = { kind: "check" };
const admit: RouteGuardStep = { kind: "admit" };
const render: RouteGuardStep = { kind: "render" };
const to = (path: string): RouteGuardStep => ({ kind: "redirect", to: path });

describe("decideRouteGuard", () => {
  it.each<[string, Partial<RouteGuardInput>, RouteGuardStep]>([
    ["session loading", { sessionLoading: true, signedIn: false }, wait],
    ["permissions loading", { permissionsLoading: true, onboardingComplete: false }, wait],
    ["signed out", { signedIn: false }, to("/login")],
    ["signed out on /onboarding", { signedIn: false, requireSetupComplete: false }, to("/login")],
    [
      "/onboarding needs only a user",
      { requireSetupComplete: false, microphone: "denied" },
      render,
    ],
    ["browser skips the setup", { desktop: false, onboardingComplete: false }, render],
    ["onboarding not finished", { onboardingComplete: false }, to("/onboarding")],
    ["platform unknown after loading", { platformName: null }, wait],
    [
      "windows admits whatever the microphone says",
      { platformName: "windows", microphone: "denied" },
      admit,
    ],
    [
      "linux admits while the microphone is unknown",
      { platformName: "linux", microphone: "notdetermined" },
      admit,
    ],
    [
      "linux still wants onboarding finished",
      { platformName: "linux", onboardingComplete: false },
      to("/onboarding"),
    ],
    ["macos, all granted", {}, admit],
    ["macos, not yet known: check once", { microphone: "notdetermined" }, check],
    ["macos, accessibility being checked", { accessibility: "checking" }, check],
    [
      "macos, still unknown after the check started",
      { microphone: "notdetermined", setupCheckInFlight: true },
      to("/onboarding"),
    ],
    ["macos, accessibility denied", { accessibility: "denied" }, to("/onboarding")],
    ["macos, microphone failed", { microphone: "error" }, to("/onboarding")],
    ["macos, granted after a check", { setupCheckInFlight: true }, admit],
  ])("%s", (_, input, step) => {
    expect(decideRouteGuard({ ...setUp, ...input })).toEqual(step);
  });

  // With onboarding finished, the page leaves for "/app" exactly when it may continue; the guard
  // must then admit, or the two would send the user back and forth.
  describe.each(["windows", "linux", "macos"])(
    "on %s the guard admits what onboarding lets through",
    (platform) => {
      it.each(
        STATUSES.flatMap((microphone) =>
          STATUSES.map((accessibility) => [microphone, accessibility]),
        ),
      )("microphone %s, accessibility %s", (microphone, accessibility) => {
        const entries = initialPermissionEntries();
        entries.microphone.status = microphone!;
        entries.accessibility.status = accessibility!;
        const step = decideRouteGuard({
          ...setUp,
          platformName: platform,
          microphone: microphone!,
          accessibility: accessibility!,
          setupCheckInFlight: true,
        });
        expect(step.kind === "admit").toBe(canContinue(entries, platform));
      });
    },
  );
});
