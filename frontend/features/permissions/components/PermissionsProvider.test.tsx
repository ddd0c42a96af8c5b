import type { QueryClient } from "@tanstack/react-query";
import { act, renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { usePermissions } from "../hooks/usePermissions";
import type {
  PermissionEntryStatus,
  PermissionState,
  PermissionStatus,
  PermissionType,
  PlatformInfo,
} from "../lib/permission-types";
import {
  deferred,
  installFakePermissionCommands,
  platformNamed,
  statusOf,
} from "../../../testing/fake-permission-commands";
import { PermissionsProvider as UnwrappedPermissionsProvider } from "./PermissionsProvider";
import {
  createTestQueryClient,
  withQueryCache,
  withQueryClient,
} from "../../../testing/query-client";

// The provider reads the platform and the statuses through the server-state cache.
const PermissionsProvider = withQueryCache(UnwrappedPermissionsProvider);

/** The provider in a cache the test holds, to wipe it as sign-out does. */
function withCache(client: QueryClient) {
  const CacheProvider = withQueryClient(client);
  return function Wrapped({ children }: { children: ReactNode }) {
    return (
      <CacheProvider>
        <UnwrappedPermissionsProvider>{children}</UnwrappedPermissionsProvider>
      </CacheProvider>
    );
  };
}

let uninstall: (() => void) | undefined;

beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => undefined);
});
afterEach(() => {
  uninstall?.();
  uninstall = undefined;
  vi.useRealTimers();
});

async function mountDesktop(
  platform: PlatformInfo | string | null = platformNamed("windows"),
  client?: QueryClient,
) {
  const native = installFakePermissionCommands(platform);
  uninstall = native.shell.uninstall;
  const hook = renderHook(() => usePermissions(), {
    wrapper: client ? withCache(client) : PermissionsProvider,
  });
  await act(async () => undefined);
  const entry = (type: PermissionType) => hook.result.current.permissions[type];
  return { ...native, hook, entry, current: () => hook.result.current };
}

it("usePermissions outside the provider fails with its text", () => {
  expect(() => renderHook(() => usePermissions())).toThrow(
    "usePermissions must be used within PermissionsProvider",
  );
});

describe("platform", () => {
  it.each<[string, PlatformInfo | string | null, string, PlatformInfo]>([
    ["as the native side reports it", platformNamed("linux"), "X11; Linux", platformNamed("linux")],
    [
      "falls back to Linux when the call fails",
      "no platform",
      "Mozilla/5.0 (X11; Linux x86_64)",
      { name: "linux", version: "", display_name: "Linux" },
    ],
    [
      "falls back when the answer names no platform",
      null,
      "Mozilla/5.0 (X11; Linux x86_64)",
      { name: "linux", version: "", display_name: "Linux" },
    ],
    [
      "falls back to Windows on a Windows user agent",
      "no platform",
      "Mozilla/5.0 (Windows NT 10.0; Win64; x64)",
      { name: "windows", version: "", display_name: "Windows" },
    ],
  ])("%s", async (_, answer, userAgent, platform) => {
    vi.spyOn(navigator, "userAgent", "get").mockReturnValue(userAgent);
    const { current, sent } = await mountDesktop(answer);
    expect(current()).toMatchObject({ platform, loading: false });
    expect(sent("get_platform_info")).toHaveLength(1);
    if (answer === null || typeof answer === "string") {
      expect(console.error).toHaveBeenCalledWith(
        "Failed to load platform info:",
        answer ?? "get_platform_info answered null",
      );
    }
  });

  it("in a browser is known at once, and nothing is asked of the native side", async () => {
    const { result } = renderHook(() => usePermissions(), { wrapper: PermissionsProvider });
    expect(result.current).toMatchObject({
      platform: { name: "browser", version: "", display_name: "Browser" },
      loading: false,
    });
    let answer: PermissionStatus | undefined;
    await act(async () => {
      answer = await result.current.checkPermission("microphone");
      await result.current.requestPermission("microphone");
      await result.current.openSettings("accessibility");
    });
    expect(answer).toEqual({ status: "granted", can_request: false, requires_settings: false });
    expect(result.current.permissions.microphone).toEqual({
      type: "microphone",
      status: "notdetermined",
      isRequesting: false,
      error: null,
      unavailable: null,
    });
    expect(result.current.permissions.accessibility.isRequesting).toBe(false);
  });
});

describe("checks", () => {
  it.each<[string, "resolve" | "reject"]>([
    ["answered", "resolve"],
    ["failing", "reject"],
  ])(
    "overlapping checks share one native call and every caller gets its outcome (%s)",
    async (_, outcome) => {
      const { commands, entry, current, sent } = await mountDesktop();
      const answer = deferred<PermissionStatus>();
      commands.check.mockReturnValueOnce(answer.promise);

      let checks: Promise<PermissionStatus>[] = [];
      act(() => {
        checks = [
          current().checkPermission("microphone"),
          current().checkPermission("microphone", true),
          current().checkPermission("microphone"),
        ];
      });
      checks.forEach((check) => void check.catch(() => undefined));
      expect(entry("microphone").status).toBe("checking");
      expect(sent("check_permission_status")).toHaveLength(1);

      await act(async () => {
        if (outcome === "resolve") answer.resolve(statusOf("denied"));
        else answer.reject("Microphone probe crashed");
        await Promise.allSettled(checks);
      });
      for (const check of checks) {
        if (outcome === "resolve") await expect(check).resolves.toEqual(statusOf("denied"));
        else await expect(check).rejects.toBe("Microphone probe crashed");
      }
      expect(entry("microphone").status).toBe(outcome === "resolve" ? "denied" : "error");
      expect(console.error).toHaveBeenCalledTimes(outcome === "resolve" ? 0 : 1);
    },
  );

  it("a check after the previous one was answered asks again, and its answer wins", async () => {
    const { states, entry, current, sent } = await mountDesktop();
    states.microphone = "denied";
    await act(() => current().checkPermission("microphone"));
    states.microphone = "granted";
    await act(async () => {
      await expect(current().checkPermission("microphone", true)).resolves.toEqual(
        statusOf("granted"),
      );
    });
    expect(sent("check_permission_status")).toHaveLength(2);
    expect(entry("microphone").status).toBe("granted");
  });

  it("a wipe of the cache forgets the statuses; a check caught in it asks again", async () => {
    const client = createTestQueryClient();
    const { commands, entry, current, sent } = await mountDesktop(platformNamed("windows"), client);
    const [early, late] = [deferred<PermissionStatus>(), deferred<PermissionStatus>()];
    commands.check
      .mockResolvedValueOnce(statusOf("denied"))
      .mockReturnValueOnce(early.promise)
      .mockReturnValueOnce(late.promise);
    await act(() => current().checkPermission("microphone"));
    expect(entry("microphone").status).toBe("denied");

    let caught: Promise<PermissionStatus> | undefined;
    act(() => void (caught = current().checkPermission("microphone", true)));
    await act(async () => client.clear());
    expect(entry("microphone").status).toBe("notdetermined");
    expect(sent("check_permission_status")).toHaveLength(3);

    await act(async () => late.resolve(statusOf("granted")));
    await expect(caught).resolves.toEqual(statusOf("granted"));
    expect(entry("microphone").status).toBe("granted");
    // The answer asked for before the wipe lands nowhere.
    await act(async () => early.resolve(statusOf("denied")));
    expect(entry("microphone").status).toBe("granted");
  });

  it("a failed check shows the error and rejects; a later silent check replaces it", async () => {
    const { commands, entry, current } = await mountDesktop();
    commands.check.mockRejectedValueOnce("Microphone probe crashed");
    await act(async () => {
      await expect(current().checkPermission("microphone")).rejects.toBe(
        "Microphone probe crashed",
      );
    });
    expect(entry("microphone")).toMatchObject({
      status: "error",
      error: "Microphone probe crashed",
    });
    expect(console.error).toHaveBeenCalledWith(
      "Failed to check microphone permission:",
      "Microphone probe crashed",
    );

    commands.check.mockResolvedValueOnce(statusOf("granted"));
    const statuses: PermissionEntryStatus[] = [];
    await act(async () => {
      const check = current().checkPermission("microphone", true);
      statuses.push(entry("microphone").status);
      await check;
    });
    expect(statuses).toEqual(["error"]);
    expect(entry("microphone")).toMatchObject({ status: "granted", error: null });
  });
});

describe("requests and settings visits", () => {
  it("a screen-recording request is busy only until the command answers, and never polls", async () => {
    vi.useFakeTimers();
    const { commands, entry, current, sent } = await mountDesktop();
    const answer = deferred<null>();
    commands.request.mockReturnValueOnce(answer.promise);

    let request: Promise<void> | undefined;
    act(() => void (request = current().requestPermission("screenrecording")));
    expect(entry("screenrecording").isRequesting).toBe(true);
    await act(async () => {
      answer.resolve(null);
      await request;
    });
    expect(entry("screenrecording").isRequesting).toBe(false);
    await act(() => vi.advanceTimersByTimeAsync(60_000));
    expect(sent("check_permission_status")).toHaveLength(0);
  });

  it.each<[string, PermissionEntryStatus, PermissionState, number]>([
    ["baseline notdetermined stops at a denial", "notdetermined", "denied", 2000],
    ["baseline notdetermined stops at a grant", "notdetermined", "granted", 2000],
    ["baseline denied stops at a grant", "denied", "granted", 2000],
    ["baseline denied ignores denials until the time-out", "denied", "denied", 32_000],
  ])("a microphone request polls: %s", async (_, baseline, answer, busyFor) => {
    vi.useFakeTimers();
    const { states, entry, current, sent } = await mountDesktop();
    states.microphone = answer;
    await act(() => current().requestPermission("microphone", baseline));
    expect(entry("microphone").isRequesting).toBe(true);
    // Polling is silent: the entry never shows "checking".
    await act(() => vi.advanceTimersByTimeAsync(busyFor - 1));
    expect(entry("microphone")).toMatchObject({ isRequesting: true });
    expect(entry("microphone").status).not.toBe("checking");
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(entry("microphone")).toMatchObject({ isRequesting: false, status: answer });
    const checks = sent("check_permission_status").length;
    await act(() => vi.advanceTimersByTimeAsync(10_000));
    expect(sent("check_permission_status")).toHaveLength(checks);
  });

  it("the baseline defaults to the entry's status", async () => {
    vi.useFakeTimers();
    const { states, entry, current } = await mountDesktop();
    states.accessibility = "denied";
    await act(() => current().checkPermission("accessibility"));
    await act(() => current().openSettings("accessibility"));
    await act(() => vi.advanceTimersByTimeAsync(20_000));
    expect(entry("accessibility").isRequesting).toBe(true);
  });

  it("a second request replaces the running polling; busy until the new one stops", async () => {
    vi.useFakeTimers();
    const { states, entry, current } = await mountDesktop();
    states.microphone = "denied";
    await act(() => current().requestPermission("microphone", "denied"));
    await act(() => vi.advanceTimersByTimeAsync(1000));
    await act(() => current().requestPermission("microphone", "denied"));
    await act(() => vi.advanceTimersByTimeAsync(31_500));
    expect(entry("microphone").isRequesting).toBe(true);
    await act(() => vi.advanceTimersByTimeAsync(1000));
    expect(entry("microphone").isRequesting).toBe(false);
  });

  it.each<[string, "requestPermission" | "openSettings", "request" | "openSettings", string]>([
    ["request", "requestPermission", "request", "Failed to request microphone permission:"],
    ["settings visit", "openSettings", "openSettings", "Failed to open settings for microphone:"],
  ])(
    "a failed %s logs, keeps the status and is no longer busy",
    async (_, method, command, log) => {
      const { commands, states, entry, current, sent } = await mountDesktop();
      states.microphone = "denied";
      await act(() => current().checkPermission("microphone"));
      commands[command].mockRejectedValueOnce("ShellExecuteW failed with code: 2");
      await act(() => current()[method]("microphone"));
      expect(entry("microphone")).toEqual({
        type: "microphone",
        status: "denied",
        isRequesting: false,
        error: "ShellExecuteW failed with code: 2",
        unavailable: null,
      });
      expect(console.error).toHaveBeenCalledWith(log, "ShellExecuteW failed with code: 2");
      expect(sent("check_permission_status")).toHaveLength(1);
    },
  );

  it("stopAllPolling ends every polling and clears the busy flags", async () => {
    vi.useFakeTimers();
    const { entry, current, sent } = await mountDesktop();
    await act(async () => {
      await current().requestPermission("microphone");
      await current().openSettings("autostart");
    });
    act(() => current().stopAllPolling());
    expect([entry("microphone").isRequesting, entry("autostart").isRequesting]).toEqual([
      false,
      false,
    ]);
    await act(() => vi.advanceTimersByTimeAsync(10_000));
    expect(sent("check_permission_status")).toHaveLength(0);
  });

  it("unmounting the provider stops its polling", async () => {
    vi.useFakeTimers();
    const { hook, current, sent } = await mountDesktop();
    await act(() => current().requestPermission("microphone"));
    hook.unmount();
    await vi.advanceTimersByTimeAsync(10_000);
    expect(sent("check_permission_status")).toHaveLength(0);
  });
});

describe("critical permissions", () => {
  it.each<[string, PermissionState, PermissionState, PermissionType[]]>([
    ["windows", "denied", "denied", []],
    ["linux", "notdetermined", "denied", []],
    ["macos", "granted", "denied", ["accessibility"]],
    ["macos", "granted", "granted", []],
  ])("on %s with microphone %s, accessibility %s, missing %j", async (name, mic, acc, missing) => {
    const { states, current } = await mountDesktop(platformNamed(name));
    Object.assign(states, { microphone: mic, accessibility: acc, screenrecording: "denied" });
    await act(async () => {
      await current().checkPermission("microphone");
      await current().checkPermission("accessibility");
      await current().checkPermission("screenrecording");
    });
    expect(current().getMissingCriticalPermissions()).toEqual(missing);
    expect(current().hasCriticalPermissions()).toBe(missing.length === 0);
  });
});
