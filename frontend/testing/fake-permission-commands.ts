import type { InvokeArgs } from "@shell";
import { installFakeShell, type FakeShell } from "@shell/testing/fake-shell";
import { vi } from "vitest";
import type {
  PermissionState,
  PermissionStatus,
  PermissionType,
  PlatformInfo,
} from "../features/permissions/lib/permission-types";

export const statusOf = (status: PermissionState): PermissionStatus => ({
  status,
  can_request: status === "notdetermined",
  requires_settings: status === "denied" || status === "restricted",
});

/** The "permission" argument of a permission command. */
export const permissionArg = (args: InvokeArgs | undefined) =>
  (args as { permission?: PermissionType } | undefined)?.permission;

export const platformNamed = (name: string): PlatformInfo => ({
  name,
  version: "1",
  display_name: `${name} 1`,
});

/**
 * The native permission commands behind a fake shell. Each is a mock to script per test. By
 * default `get_platform_info` answers `platform` (or fails with it when it is a text), checks
 * answer from `states` ("notdetermined" for a type not set) and the other commands null.
 */
export function installFakePermissionCommands(
  platform: PlatformInfo | string | null = platformNamed("windows"),
) {
  const states: Partial<Record<PermissionType, PermissionState>> = {};
  const commands = {
    platformInfo: vi.fn<() => Promise<PlatformInfo | null>>(() =>
      typeof platform === "string" ? Promise.reject(platform) : Promise.resolve(platform),
    ),
    check: vi.fn<(type: PermissionType) => Promise<PermissionStatus>>((type) =>
      Promise.resolve(statusOf(states[type] ?? "notdetermined")),
    ),
    request: vi.fn<(type: PermissionType) => Promise<null>>(() => Promise.resolve(null)),
    openSettings: vi.fn<(type: PermissionType) => Promise<null>>(() => Promise.resolve(null)),
  };
  const shell: FakeShell = installFakeShell({
    handle(cmd, args) {
      const type = permissionArg(args)!;
      switch (cmd) {
        case "get_platform_info":
          return commands.platformInfo();
        case "check_permission_status":
          return commands.check(type);
        case "request_permission":
          return commands.request(type);
        case "open_system_settings":
          return commands.openSettings(type);
        default:
          return null;
      }
    },
  });
  const sent = (cmd: string) => shell.calls.filter((call) => call.cmd === cmd);
  return { shell, states, commands, sent };
}

export function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<T>((ok, fail) => {
    resolve = ok;
    reject = fail;
  });
  return { promise, resolve, reject };
}
