import { act, renderHook } from "@testing-library/react";
import { afterEach, expect, it } from "vitest";
import { PermissionsProvider as UnwrappedPermissionsProvider } from "../components/PermissionsProvider";
import { withQueryCache } from "../../../testing/query-client";
import type { PermissionStatus, PermissionType } from "../lib/permission-types";
import {
  deferred,
  installFakePermissionCommands,
  platformNamed,
  statusOf,
} from "../../../testing/fake-permission-commands";
import { usePermissions } from "./usePermissions";
import { useStartupPermissionChecks } from "./useStartupPermissionChecks";

// The provider reads the platform through the server-state cache.
const PermissionsProvider = withQueryCache(UnwrappedPermissionsProvider);

let uninstall: (() => void) | undefined;
afterEach(() => uninstall?.());

it.each<[string, PermissionType[]]>([
  ["windows", ["microphone", "accessibility"]],
  ["linux", ["microphone", "accessibility"]],
  ["macos", ["microphone", "screenrecording", "accessibility"]],
])("on %s checks %j silently, one after the other, once", async (platform, order) => {
  const native = installFakePermissionCommands(platformNamed(platform));
  uninstall = native.shell.uninstall;
  const answers = order.map(() => deferred<PermissionStatus>());
  order.forEach((_, index) => native.commands.check.mockReturnValueOnce(answers[index]!.promise));

  const hook = renderHook(
    () => {
      useStartupPermissionChecks();
      return usePermissions();
    },
    { wrapper: PermissionsProvider },
  );
  await act(async () => undefined);

  for (const [index, type] of order.entries()) {
    expect(native.commands.check.mock.calls.map(([checked]) => checked)).toEqual(
      order.slice(0, index + 1),
    );
    expect(hook.result.current.permissions[type].status).toBe("notdetermined");
    await act(async () => answers[index]!.resolve(statusOf("granted")));
  }
  hook.rerender();
  await act(async () => undefined);
  expect(native.commands.check).toHaveBeenCalledTimes(order.length);
});
