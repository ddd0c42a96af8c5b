import { describe, expect, it, vi } from "vitest";
import { recordingSwitches, type MeetingDetectionControls } from "./recording-switches";

const detection = (
  isEnabled: boolean,
  isAutoRecordEnabled?: boolean,
): MeetingDetectionControls => ({
  isEnabled,
  isAutoRecordEnabled,
  setEnabled: vi.fn(),
  setAutoRecordEnabled: vi.fn(),
});

describe("recordingSwitches", () => {
  it.each([
    ["windows", "Coming soon – not supported as of now for windows"],
    ["linux", "Coming soon – not supported as of now for Linux"],
  ])("%s: both inert and off whatever is stored", (platform, text) => {
    const switches = recordingSwitches(platform, detection(true, true));
    for (const state of [switches.detection, switches.autoRecord]) {
      expect(state).toEqual({ checked: false, disabled: true, description: text });
    }
  });

  it.each([
    [
      "macos, detecting",
      "macos",
      detection(true, true),
      [true, false],
      [true, false],
      "Start recording when a meeting is detected",
    ],
    [
      "macos, not detecting",
      "macos",
      detection(false, true),
      [false, false],
      [true, true],
      "Enable meeting detection first",
    ],
    [
      "platform unknown yet",
      null,
      detection(true),
      [true, false],
      [false, false],
      "Start recording when a meeting is detected",
    ],
    [
      "no detection context",
      "macos",
      null,
      [true, true],
      [false, true],
      "Start recording when a meeting is detected",
    ],
  ] as const)(
    "%s",
    (
      _name,
      platform,
      controls,
      [detChecked, detDisabled],
      [autoChecked, autoDisabled],
      autoText,
    ) => {
      const switches = recordingSwitches(platform, controls);
      expect([switches.detection.checked, switches.detection.disabled]).toEqual([
        detChecked,
        detDisabled,
      ]);
      expect([switches.autoRecord.checked, switches.autoRecord.disabled]).toEqual([
        autoChecked,
        autoDisabled,
      ]);
      expect(switches.autoRecord.description).toBe(autoText);
    },
  );
});
