// Which microphone to record from: each is classified by its name, the best one is picked,
// and a change of the list decides whether to switch.
import type { AudioDevice, DeviceCategory } from "./types";

const CATEGORY_RANK: Record<DeviceCategory, number> = {
  usb: 1,
  bluetooth: 2,
  builtin: 3,
  virtual: 4,
  unknown: 5,
};

// Tested in this order: the first group with a match decides.
const NAME_PATTERNS: Array<[DeviceCategory, string[]]> = [
  [
    "virtual",
    ["blackhole", "loopback", "soundflower", "virtual", "aggregate", "multi-output", "plaud"],
  ],
  [
    "usb",
    [
      "usb",
      "yeti",
      "snowball",
      "at2020",
      "rode",
      "shure",
      "focusrite",
      "scarlett",
      "audio interface",
      "elgato",
      "hyperx",
      "razer",
      "samson",
      "fifine",
      "maono",
    ],
  ],
  [
    "bluetooth",
    [
      "airpods",
      "bluetooth",
      "wireless",
      "beats",
      "sony wh",
      "sony wf",
      "bose",
      "jabra",
      "plantronics",
      "galaxy buds",
      "pixel buds",
      "headphone",
      "headset",
    ],
  ],
  ["builtin", ["macbook", "built-in", "internal", "integrated", "default"]],
];

export function classifyInputDevice(name: string): DeviceCategory {
  const lower = name.toLowerCase();
  for (const [category, patterns] of NAME_PATTERNS) {
    if (patterns.some((pattern) => lower.includes(pattern))) return category;
  }
  return "unknown";
}

export function withDeviceCategory(device: AudioDevice): AudioDevice {
  return { ...device, category: device.category ?? classifyInputDevice(device.name) };
}

export function withDeviceCategories(devices: AudioDevice[]): AudioDevice[] {
  return devices.map(withDeviceCategory);
}

function categoryOf(device: AudioDevice): DeviceCategory {
  return device.category ?? classifyInputDevice(device.name);
}

export interface PickInput {
  inputDevices: AudioDevice[];
  currentOutputDevice: AudioDevice | null;
  osOutputDeviceName: string | null;
}

export function pickBestInputDevice({
  inputDevices,
  currentOutputDevice,
  osOutputDeviceName,
}: PickInput): AudioDevice | null {
  if (inputDevices.length === 0) return null;
  const devices = withDeviceCategories(inputDevices);
  const first = (category: DeviceCategory) =>
    devices.find((device) => device.category === category);

  const usb = first("usb");
  if (usb) return usb;

  const outputOnBluetooth = osOutputDeviceName
    ? classifyInputDevice(osOutputDeviceName) === "bluetooth"
    : currentOutputDevice !== null && classifyInputDevice(currentOutputDevice.name) === "bluetooth";
  const bluetooth = first("bluetooth");
  if (outputOnBluetooth && bluetooth) return bluetooth;

  const defaultDevice = devices.find((device) => device.isDefault);
  if (defaultDevice?.category === "bluetooth") return defaultDevice;

  const builtin = first("builtin");
  if (builtin) return builtin;
  if (defaultDevice) return defaultDevice;
  return devices.find((device) => device.category !== "virtual") ?? devices[0]!;
}

export interface SwitchDecision {
  shouldSwitch: boolean;
  reason: "disconnected" | "better_device" | "none";
}

export function shouldSwitchInputDevice(
  current: AudioDevice | null,
  best: AudioDevice | null,
  devices: AudioDevice[],
): SwitchDecision {
  if (!current) {
    return best
      ? { shouldSwitch: true, reason: "disconnected" }
      : { shouldSwitch: false, reason: "none" };
  }
  if (!devices.some((device) => device.id === current.id)) {
    return { shouldSwitch: true, reason: "disconnected" };
  }
  if (
    best &&
    best.id !== current.id &&
    CATEGORY_RANK[categoryOf(best)] < CATEGORY_RANK[categoryOf(current)]
  ) {
    return { shouldSwitch: true, reason: "better_device" };
  }
  return { shouldSwitch: false, reason: "none" };
}

export interface DeviceListChange {
  added: AudioDevice[];
  removed: AudioDevice[];
  hasChanges: boolean;
}

export function diffInputDevices(previous: AudioDevice[], next: AudioDevice[]): DeviceListChange {
  const before = new Set(previous.map((device) => device.id));
  const after = new Set(next.map((device) => device.id));
  const added = withDeviceCategories(next.filter((device) => !before.has(device.id)));
  const removed = withDeviceCategories(previous.filter((device) => !after.has(device.id)));
  return { added, removed, hasChanges: added.length > 0 || removed.length > 0 };
}

// Each word goes at its first occurrence, with the blanks before it.
const NOISE_WORDS = ["(Built-in)", "Microphone", "Input", "Audio"];

function escapeRegExp(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
}

function shortened(name: string, limit: number): string {
  let rest = name;
  for (const word of NOISE_WORDS)
    rest = rest.replace(new RegExp(`\\s*${escapeRegExp(word)}`, "i"), "");
  rest = rest.trim();
  if (rest === "") return name;
  return rest.length > limit ? `${rest.slice(0, limit - 3)}...` : rest;
}

/** The name in a notice. */
export function shortDeviceName(name: string): string {
  return shortened(name, 25);
}

/** The name on the picker's button. */
export function pickerDeviceName(name: string): string {
  return shortened(name, 16);
}

export type DeviceChangeKind = "switched_to" | "connected" | "disconnected";

export function deviceChangeMessage(device: AudioDevice, kind: DeviceChangeKind): string {
  const name = shortDeviceName(device.name);
  switch (kind) {
    case "switched_to":
      return `Switched to ${name}`;
    case "connected":
      return `${name} connected`;
    case "disconnected":
      return `${name} disconnected`;
  }
}
