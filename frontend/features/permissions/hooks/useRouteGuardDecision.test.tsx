import { act, renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { announceLogout, AuthContext, type AuthContextValue } from "../../auth";
import { PermissionsProvider as UnwrappedPermissionsProvider } from "../components/PermissionsProvider";
import { withQueryCache } from "../../../testing/query-client";
import type { PermissionState } from "../lib/permission-types";
import { clearSetupCheckInFlight, isSetupCheckInFlight } from "../lib/route-guard";
import {
  installFakePermissionCommands,
  permissionArg,
  platformNamed,
} from "../../../testing/fake-permission-commands";
import { useRouteGuardDecision, type RouteGuardDecision } from "./useRouteGuardDecision";

// The provider reads the platform through the server-state cache.
const PermissionsProvider = withQueryCache(UnwrappedPermissionsProvider);

let uninstall: (() => void) | undefined;

beforeEach(() => {
  clearSetupCheckInFlight();
  localStorage.setItem("hasCompletedOnboarding", "true");
  vi.spyOn(console, "error").mockImplementation(() => undefined);
});
afterEach(() => {
  uninstall?.();
  localStorage.clear();
});

const signedIn = { user: { uid: "ann" }, loading: false } as AuthContextValue;

async function guard(
  platform: string,
  states: { microphone?: PermissionState; accessibility?: PermissionState },
) {
  const native = installFakePermissionCommands(platformNamed(platform));
  Object.assign(native.states, states);
  uninstall = native.shell.uninstall;
  const wrapper = ({ children }: { children: ReactNode }) => (
    <AuthContext.Provider value={signedIn}>
      <PermissionsProvider>{children}</PermissionsProvider>
    </AuthContext.Provider>
  );
  const decisions: RouteGuardDecision[] = [];
  const hook = renderHook(
    () => {
      const decision = useRouteGuardDecision(true);
      decisions.push(decision);
      return decision;
    },
    { wrapper },
  );
  await act(async () => undefined);
  const checked = () =>
    native.sent("check_permission_status").map((call) => permissionArg(call.args));
  return { hook, decisions, checked };
}

const render: RouteGuardDecision = { kind: "render" };
const toOnboarding: RouteGuardDecision = { kind: "redirect", to: "/onboarding" };

describe("the setup guard in the desktop shell", () => {
  it.each<[string, PermissionState, PermissionState, string[], RouteGuardDecision]>([
    ["windows", "denied", "granted", [], render],
    ["linux", "notdetermined", "notdetermined", [], render],
    ["macos", "granted", "granted", ["microphone", "accessibility"], render],
    ["macos", "granted", "denied", ["microphone", "accessibility"], toOnboarding],
  ])(
    "on %s with microphone %s, accessibility %s: checks %j, then %j",
    async (platform, microphone, accessibility, checks, last) => {
      const { decisions, checked } = await guard(platform, { microphone, accessibility });
      expect(decisions[0]).toEqual({ kind: "wait" });
      expect(decisions.at(-1)).toEqual(last);
      expect(checked()).toEqual(checks);
      expect(isSetupCheckInFlight()).toBe(true);
    },
  );

  it("checks once per run; sign-out lets the next guard check again", async () => {
    const first = await guard("macos", { microphone: "granted", accessibility: "granted" });
    first.hook.unmount();
    uninstall?.();

    const second = await guard("macos", { microphone: "granted", accessibility: "granted" });
    expect(second.checked()).toEqual([]);
    // Nothing checked in this provider yet, and the run's check is spent: back to onboarding.
    expect(second.decisions.at(-1)).toEqual(toOnboarding);

    act(() => announceLogout());
    await act(async () => undefined);
    expect(second.checked()).toEqual(["microphone", "accessibility"]);
    expect(second.decisions.at(-1)).toEqual(render);
  });
});
