import { describe, expect, it } from "vitest";
import { missingCriticalPermissions } from "./critical-permissions";
import { initialPermissionEntries } from "./permission-definitions";
import type { PermissionEntries, PermissionEntryStatus, PermissionType } from "./permission-types";

function entries(statuses: Partial<Record<PermissionType, PermissionEntryStatus>>) {
  const all: PermissionEntries = initialPermissionEntries();
  Object.entries(statuses).forEach(([type, status]) => {
    all[type as PermissionType].status = status;
  });
  return all;
}

const nothingGranted = {};
const allDenied = {
  microphone: "denied",
  screenrecording: "denied",
  accessibility: "denied",
} as const;
const allGranted = {
  microphone: "granted",
  screenrecording: "granted",
  accessibility: "granted",
} as const;

describe("missing critical permissions", () => {
  it.each<[string | undefined, Partial<Record<PermissionType, PermissionEntryStatus>>, string[]]>([
    ["windows", nothingGranted, []],
    ["windows", allDenied, []],
    ["linux", allDenied, []],
    ["macos", nothingGranted, ["microphone", "accessibility"]],
    ["macos", { microphone: "granted", accessibility: "error" }, ["accessibility"]],
    ["macos", { microphone: "checking", accessibility: "granted" }, ["microphone"]],
    ["macos", allGranted, []],
    // Screen recording never counts, even on macOS.
    ["macos", { microphone: "granted", accessibility: "granted", screenrecording: "denied" }, []],
    ["browser", nothingGranted, ["microphone"]],
    ["browser", { microphone: "granted", accessibility: "denied" }, []],
    [undefined, nothingGranted, ["microphone"]],
  ])("on %s with %j: %j", (platform, statuses, missing) => {
    expect(missingCriticalPermissions(entries(statuses), platform)).toEqual(missing);
  });
});
