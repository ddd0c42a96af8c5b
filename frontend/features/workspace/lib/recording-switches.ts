// The overview's two meeting switches: live only where meeting detection exists.

export interface MeetingDetectionControls {
  isEnabled: boolean;
  isAutoRecordEnabled?: boolean;
  setEnabled(enabled: boolean): void;
  setAutoRecordEnabled(enabled: boolean): void;
}

export interface SwitchState {
  checked: boolean;
  disabled: boolean;
  description: string;
}

// Detection runs on macOS only; elsewhere both switches say why they are off.
const UNSUPPORTED_NAMES: Record<string, string> = { windows: "windows", linux: "Linux" };

/** `platformName` is null while the platform is not yet known. */
export function recordingSwitches(
  platformName: string | null,
  detection: MeetingDetectionControls | null,
): { detection: SwitchState; autoRecord: SwitchState } {
  const unsupported = platformName ? UNSUPPORTED_NAMES[platformName] : undefined;
  if (unsupported) {
    const off = {
      checked: false,
      disabled: true,
      description: `Coming soon – not supported as of now for ${unsupported}`,
    };
    return { detection: off, autoRecord: off };
  }
  const detecting = detection?.isEnabled ?? true;
  return {
    detection: {
      checked: detecting,
      disabled: detection === null,
      description: "Automatically detect when you join meetings",
    },
    autoRecord: {
      checked: detection?.isAutoRecordEnabled ?? false,
      disabled: detection === null || !detecting,
      description: detecting
        ? "Start recording when a meeting is detected"
        : "Enable meeting detection first",
    },
  };
}
