import { act, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  installFakePermissionCommands,
  platformNamed,
} from "../../../testing/fake-permission-commands";
import { withQueryCache } from "../../../testing/query-client";
import { OnboardingPermissionRow } from "./OnboardingPermissionRow";
import { PermissionsProvider as UnwrappedPermissionsProvider } from "./PermissionsProvider";

// The provider reads the platform through the server-state cache.
const PermissionsProvider = withQueryCache(UnwrappedPermissionsProvider);

let cleanups: (() => void)[];

beforeEach(() => {
  vi.useFakeTimers();
  cleanups = [];
  vi.spyOn(console, "error").mockImplementation(() => undefined);
});
afterEach(() => {
  cleanups.forEach((cleanup) => cleanup());
  vi.useRealTimers();
});

const settle = (ms = 0) => act(() => vi.advanceTimersByTimeAsync(ms));

describe("OnboardingPermissionRow", () => {
  it.each([
    ["windows", false],
    ["linux", false],
    ["macos", true],
  ])("the screen-recording row on %s is shown: %s", async (platform, shown) => {
    const native = installFakePermissionCommands(platformNamed(platform));
    cleanups.push(native.shell.uninstall);
    render(
      <PermissionsProvider>
        <OnboardingPermissionRow
          type="screenrecording"
          icon={null}
          title="Screen"
          description="Capture"
          onToggle={() => undefined}
        />
      </PermissionsProvider>,
    );
    await settle();
    expect(screen.queryAllByRole("switch")).toHaveLength(shown ? 1 : 0);
  });
});
