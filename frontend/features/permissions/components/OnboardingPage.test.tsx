import { act, fireEvent, render, screen } from "@testing-library/react";
import { MemoryRouter, Route, Routes, useNavigationType } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { AuthContext, type AuthContextValue } from "../../auth";
import type { PermissionState, PermissionType } from "../lib/permission-types";
import {
  installFakePermissionCommands,
  permissionArg,
  platformNamed,
} from "../../../testing/fake-permission-commands";
import { OnboardingPage } from "./OnboardingPage";
import { PermissionsProvider as UnwrappedPermissionsProvider } from "./PermissionsProvider";
import { withQueryCache } from "../../../testing/query-client";

// The provider reads the platform through the server-state cache.
const PermissionsProvider = withQueryCache(UnwrappedPermissionsProvider);

type Event = [string, Record<string, unknown>];
let events: Event[];
let cleanups: (() => void)[];

beforeEach(() => {
  vi.useFakeTimers();
  localStorage.clear();
  events = [];
  cleanups = [];
  vi.spyOn(console, "error").mockImplementation(() => undefined);
});
afterEach(() => {
  cleanups.forEach((cleanup) => cleanup());
  vi.useRealTimers();
});

const signedIn = {
  user: { uid: "ann", email: "ann@example.com", displayName: "Ann" },
  loading: false,
} as AuthContextValue;

function MainPage() {
  return <p>main page after {useNavigationType()}</p>;
}

const settle = (ms = 0) => act(() => vi.advanceTimersByTimeAsync(ms));

async function openOnboarding(options: {
  platform?: string;
  states?: Partial<Record<PermissionType, PermissionState>>;
  completed?: boolean;
  desktop?: boolean;
}) {
  const native = installFakePermissionCommands(platformNamed(options.platform ?? "windows"));
  Object.assign(native.states, options.states);
  cleanups.push(native.shell.uninstall);
  if (options.desktop === false) native.shell.uninstall();
  if (options.completed) localStorage.setItem("hasCompletedOnboarding", "true");
  render(
    <AuthContext.Provider value={signedIn}>
      <PermissionsProvider>
        <MemoryRouter initialEntries={["/onboarding"]}>
          <Routes>
            <Route
              path="/onboarding"
              element={
                <OnboardingPage
                  track={(name, properties) => events.push([name, properties])}
                  updateDialog={<aside>update card</aside>}
                />
              }
            />
            <Route path="/app" element={<MainPage />} />
          </Routes>
        </MemoryRouter>
      </PermissionsProvider>
    </AuthContext.Provider>,
  );
  await settle();
  const sentSince = (start: number) =>
    native.shell.calls
      .slice(start)
      .map((call) => `${call.cmd} ${String(permissionArg(call.args))}`);
  return { ...native, sentSince };
}

const row = (name: RegExp) => screen.getByRole("switch", { name });
const microphoneRow = () => row(/microphone/);
const accessibilityRow = () => row(/accessibility/);
const continueButton = () => screen.getByRole("button", { name: "Awesome! Go next." });

describe("opening the page", () => {
  it.each<[string, number, PermissionType[]]>([
    ["windows", 1, ["microphone"]],
    ["linux", 1, ["microphone"]],
    ["macos", 2, ["microphone", "accessibility"]],
  ])(
    "on %s: announces %i step(s), checks %j silently, then shows the rows",
    async (platform, steps, checked) => {
      const { sentSince } = await openOnboarding({ platform, states: { microphone: "granted" } });
      expect(screen.getByRole("heading")).toHaveTextContent("Let's set things up for you!");
      expect(
        screen.getByText(
          "Murvel works best when it can listen, assist, and understand what's happening around you.",
        ),
      ).toBeInTheDocument();
      expect(microphoneRow()).toHaveAccessibleName("Allow Murvel to use your microphone");
      expect(microphoneRow()).toHaveAccessibleDescription(
        "Murvel needs mic access to record your meetings and conversations.",
      );
      expect(microphoneRow()).toBeChecked();
      expect(accessibilityRow()).toHaveAccessibleName("Allow Murvel to use accessibility features");
      expect(accessibilityRow()).toHaveAccessibleDescription(
        "Enable global shortcuts to control recordings from anywhere.",
      );
      expect(screen.getByText("update card")).toBeInTheDocument();
      expect(events).toEqual([["onboarding_started", { total_steps: steps }]]);
      expect(sentSince(0)).toEqual([
        "get_platform_info undefined",
        ...checked.map((type) => `check_permission_status ${type}`),
      ]);
    },
  );

  it("outside the desktop shell goes straight to /app", async () => {
    await openOnboarding({ desktop: false });
    expect(screen.getByText("main page after REPLACE")).toBeInTheDocument();
    expect(events).toEqual([]);
  });
});

describe("leaving and the continue button", () => {
  it.each<[string, boolean, PermissionState, PermissionState, "leaves" | "enabled" | "disabled"]>([
    ["windows", true, "denied", "granted", "leaves"],
    ["linux", true, "notdetermined", "notdetermined", "leaves"],
    ["macos", true, "granted", "granted", "leaves"],
    ["macos", true, "granted", "denied", "disabled"],
    ["macos", false, "granted", "granted", "enabled"],
    ["macos", false, "denied", "granted", "disabled"],
    ["windows", false, "denied", "denied", "enabled"],
    ["linux", false, "notdetermined", "granted", "enabled"],
  ])(
    "on %s, finished before: %s, microphone %s, accessibility %s: %s",
    async (platform, completed, microphone, accessibility, outcome) => {
      await openOnboarding({ platform, completed, states: { microphone, accessibility } });
      if (outcome === "leaves") {
        expect(screen.getByText("main page after REPLACE")).toBeInTheDocument();
      } else {
        expect(continueButton()).toHaveProperty("disabled", outcome === "disabled");
      }
    },
  );

  it.each<[string, PermissionState, PermissionState, PermissionType[], PermissionType[]]>([
    ["windows", "granted", "granted", ["microphone"], []],
    ["linux", "denied", "granted", [], ["microphone"]],
    ["macos", "granted", "granted", ["microphone", "accessibility"], []],
  ])(
    "on %s continuing reports what was granted, remembers it and opens /app",
    async (platform, microphone, accessibility, granted, denied) => {
      await openOnboarding({ platform, states: { microphone, accessibility } });
      fireEvent.click(continueButton());
      await settle();
      expect(events.at(-1)).toEqual([
        "onboarding_completed",
        { permissions_granted: granted, permissions_denied: denied },
      ]);
      expect(localStorage.getItem("hasCompletedOnboarding")).toBe("true");
      expect(screen.getByText("main page after PUSH")).toBeInTheDocument();
    },
  );
});

describe("a click on a row", () => {
  it.each<[string, PermissionState | "fails", PermissionState, string[], Event[]]>([
    [
      "a denied microphone opens its settings instead of asking",
      "denied",
      "denied",
      ["check_permission_status microphone", "open_system_settings microphone"],
      [["permission_settings_opened", { permission_type: "microphone", status: "denied" }]],
    ],
    [
      "a restricted microphone opens its settings",
      "restricted",
      "restricted",
      ["check_permission_status microphone", "open_system_settings microphone"],
      [["permission_settings_opened", { permission_type: "microphone", status: "restricted" }]],
    ],
    [
      "an undecided microphone is asked for and reported granted",
      "notdetermined",
      "granted",
      [
        "check_permission_status microphone",
        "request_permission microphone",
        "check_permission_status microphone",
      ],
      [["permission_granted", { permission_type: "microphone", status: "granted" }]],
    ],
    [
      "an undecided microphone is asked for and reported denied",
      "notdetermined",
      "denied",
      [
        "check_permission_status microphone",
        "request_permission microphone",
        "check_permission_status microphone",
      ],
      [["permission_denied", { permission_type: "microphone", status: "denied" }]],
    ],
    [
      "a request the user has not answered reports nothing",
      "notdetermined",
      "notdetermined",
      [
        "check_permission_status microphone",
        "request_permission microphone",
        "check_permission_status microphone",
      ],
      [],
    ],
    [
      "a failing check stops the flow",
      "fails",
      "notdetermined",
      ["check_permission_status microphone"],
      [],
    ],
  ])("%s", async (_, before, after, sent, reported) => {
    const native = await openOnboarding({
      states: { microphone: before === "fails" ? "notdetermined" : before },
    });
    if (before === "fails") native.commands.check.mockRejectedValueOnce("probe crashed");
    native.commands.request.mockImplementation(async (requested) => {
      native.states[requested] = after;
      return null;
    });
    const start = native.shell.calls.length;
    const startEvents = events.length;

    fireEvent.click(microphoneRow());
    await settle(600);

    expect(native.sentSince(start)).toEqual(sent);
    const clickEvents = events.slice(startEvents);
    expect(clickEvents).toEqual([
      ["permission_requested", { permission_type: "microphone" }],
      ...reported,
    ]);
    if (before === "fails") {
      expect(console.error).toHaveBeenCalledWith("Failed to request microphone:", "probe crashed");
      expect(microphoneRow()).toBeEnabled();
    }
  });

  it("a microphone that cannot be tried says why at once, asks nothing and stays clickable", async () => {
    const native = await openOnboarding({});
    const noServer = {
      status: "notdetermined" as const,
      can_request: true,
      requires_settings: false,
      reason: "No input device available: no sound server is running (Connection refused)",
    };
    native.commands.check.mockResolvedValue(noServer);
    const start = native.shell.calls.length;

    fireEvent.click(microphoneRow());
    await settle();
    expect(microphoneRow()).toHaveAccessibleDescription(/^No sound server is running/);
    expect(microphoneRow()).toBeEnabled();
    await settle(10_000);
    expect(native.sentSince(start)).toEqual(["check_permission_status microphone"]);
    expect(screen.queryByText(/Connection refused/)).toBeNull();
  });

  it("accessibility on Windows: a first click finds it granted; a second opens its settings, busy until a poll", async () => {
    const native = await openOnboarding({ states: { accessibility: "granted" } });
    expect(accessibilityRow()).not.toBeChecked();
    fireEvent.click(accessibilityRow());
    await settle(600);
    expect(accessibilityRow()).toBeChecked();
    expect(native.sent("request_permission")).toHaveLength(0);
    expect(native.sent("open_system_settings")).toHaveLength(0);

    const startEvents = events.length;
    fireEvent.click(accessibilityRow());
    await settle();
    expect(native.sent("open_system_settings")).toHaveLength(1);
    expect(events.slice(startEvents)).toEqual([
      ["permission_settings_opened", { permission_type: "accessibility", status: "granted" }],
    ]);
    expect(accessibilityRow()).toBeDisabled();
    expect(accessibilityRow()).toHaveAccessibleDescription("Checking permission...");
    await settle(2000);
    expect(accessibilityRow()).toBeEnabled();
    expect(accessibilityRow()).toBeChecked();
  });
});
