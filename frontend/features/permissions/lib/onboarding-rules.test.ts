import { describe, expect, it } from "vitest";
import { canContinue, onboardingCompletion } from "./onboarding-rules";
import { initialPermissionEntries } from "./permission-definitions";
import type { PermissionEntryStatus } from "./permission-types";

function entries(microphone: PermissionEntryStatus, accessibility: PermissionEntryStatus) {
  const all = initialPermissionEntries();
  all.microphone.status = microphone;
  all.accessibility.status = accessibility;
  return all;
}

describe("the continue rule", () => {
  it.each<[string, PermissionEntryStatus, PermissionEntryStatus, boolean]>([
    ["windows", "denied", "notdetermined", true],
    ["linux", "error", "denied", true],
    ["macos", "granted", "granted", true],
    ["macos", "granted", "denied", false],
    ["macos", "checking", "granted", false],
  ])("on %s with microphone %s, accessibility %s: %s", (platform, mic, acc, allowed) => {
    expect(canContinue(entries(mic, acc), platform)).toBe(allowed);
  });
});

describe("what onboarding reports at the end", () => {
  it.each<[string, PermissionEntryStatus, PermissionEntryStatus, string[], string[]]>([
    ["windows", "granted", "denied", ["microphone"], []],
    ["linux", "notdetermined", "granted", [], ["microphone"]],
    ["macos", "granted", "restricted", ["microphone"], ["accessibility"]],
    ["macos", "granted", "granted", ["microphone", "accessibility"], []],
  ])("on %s with microphone %s, accessibility %s", (platform, mic, acc, granted, denied) => {
    expect(onboardingCompletion(entries(mic, acc), platform)).toEqual({
      permissions_granted: granted,
      permissions_denied: denied,
    });
  });
});
