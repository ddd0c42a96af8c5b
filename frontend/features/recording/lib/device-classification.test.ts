import { describe, expect, it } from "vitest";
import {
  classifyInputDevice,
  deviceChangeMessage,
  diffInputDevices,
  pickBestInputDevice,
  pickerDeviceName,
  shortDeviceName,
  shouldSwitchInputDevice,
} from "./device-classification";
import type { AudioDevice } from "./types";

const mic = (id: string, name = id, isDefault = false): AudioDevice => ({
  id,
  name,
  type: "microphone",
  isDefault,
});

describe("classifyInputDevice", () => {
  it.each([
    ["Microphone (USB Audio Device)", "usb"],
    ["Microphone Array (Realtek(R) Audio)", "unknown"],
    ["Headset Microphone (Jabra Evolve2 65)", "bluetooth"],
    ["Default", "builtin"],
    ["Paroder Studio", "usb"], // "rode" inside another word
    ["BlackHole 2ch", "virtual"],
    // Virtual wins over every other group, USB over Bluetooth, Bluetooth over built-in.
    ["USB Loopback", "virtual"],
    ["Wireless USB Receiver", "usb"],
    ["Internal Bluetooth Headset", "bluetooth"],
    ["MacBook Pro Microphone", "builtin"],
    ["", "unknown"],
  ])("%s is %s", (name, category) => {
    expect(classifyInputDevice(name)).toBe(category);
  });
});

describe("shortened names", () => {
  it.each([
    ["Microphone Array (Realtek(R) Audio)", "Array (Realtek(R))", "Array (Realte..."],
    ["External Microphone (Built-in)", "External", "External"],
    ["Microphone", "Microphone", "Microphone"],
    ["Headset Microphone (Jabra Evolve2 65)", "Headset (Jabra Evolve2...", "Headset (Jabr..."],
    ["Line INPUT input", "Line input", "Line input"],
    ["A very long USB conference speaker name", "A very long USB confer...", "A very long U..."],
  ])("%s gives %s in notices and %s on the picker", (name, short, picker) => {
    expect(shortDeviceName(name)).toBe(short);
    expect(pickerDeviceName(name)).toBe(picker);
  });

  it("words the three notices", () => {
    const device = mic("u", "Yeti Microphone");
    expect(deviceChangeMessage(device, "connected")).toBe("Yeti connected");
    expect(deviceChangeMessage(device, "disconnected")).toBe("Yeti disconnected");
    expect(deviceChangeMessage(device, "switched_to")).toBe("Switched to Yeti");
  });
});

describe("pickBestInputDevice", () => {
  const builtin = mic("b", "Internal Microphone", true);
  const usb = mic("u", "USB Mic");
  const buds = mic("h", "Galaxy Buds Pro");
  const plain = mic("p", "Line In");
  const virtual = mic("v", "Virtual Cable");
  const bluetoothOut = { id: "o", name: "AirPods", type: "application" as const };
  const wiredOut = { id: "o", name: "Speakers", type: "application" as const };

  it.each([
    ["nothing for an empty list", [], null, null, null],
    ["USB whatever the default", [builtin, buds, usb], null, null, "u"],
    ["Bluetooth with a Bluetooth output", [builtin, buds], "Bose QC", null, "h"],
    ["built-in with a wired output", [builtin, buds], "Speakers", null, "b"],
    ["the output's own name when the system gives none", [builtin, buds], null, bluetoothOut, "h"],
    ["the system's name before the output's", [builtin, buds], "Speakers", bluetoothOut, "b"],
    ["a Bluetooth default", [plain, { ...buds, isDefault: true }], null, wiredOut, "h"],
    [
      "built-in before another default",
      [{ ...plain, isDefault: true }, mic("i", "Integrated")],
      null,
      null,
      "i",
    ],
    ["the default next", [plain, { ...virtual, isDefault: true }], null, null, "v"],
    ["the first that is not virtual", [virtual, plain], null, null, "p"],
    ["the first when all are virtual", [virtual, mic("v2", "Loopback")], null, null, "v"],
  ] as const)("%s", (_, devices, osName, output, expected) => {
    const picked = pickBestInputDevice({
      inputDevices: [...devices],
      currentOutputDevice: output,
      osOutputDeviceName: osName,
    });
    expect(picked?.id ?? null).toBe(expected);
    if (picked) expect(picked.category).toBeDefined();
  });
});

describe("shouldSwitchInputDevice", () => {
  const builtin = mic("b", "Internal Microphone");
  const usb = mic("u", "USB Mic");
  const plain = mic("p", "Line In");
  it.each([
    ["no current and a best", null, usb, [usb], true, "disconnected"],
    ["no current and no best", null, null, [], false, "none"],
    ["the current is gone", usb, builtin, [builtin], true, "disconnected"],
    ["a better one came", builtin, usb, [builtin, usb], true, "better_device"],
    ["a worse best", usb, builtin, [builtin, usb], false, "none"],
    ["the same rank", plain, mic("q", "Line In 2"), [plain], false, "none"],
    ["the best is the current", usb, usb, [usb], false, "none"],
    [
      "a stored category counts",
      { ...plain, category: "usb" as const },
      builtin,
      [plain],
      false,
      "none",
    ],
  ] as const)("%s", (_, current, best, devices, shouldSwitch, reason) => {
    expect(shouldSwitchInputDevice(current, best, [...devices])).toEqual({ shouldSwitch, reason });
  });
});

describe("diffInputDevices", () => {
  it("names the added and removed devices by id, with categories", () => {
    const change = diffInputDevices(
      [mic("a", "Internal"), mic("b", "Old")],
      [mic("b", "Old renamed"), mic("c", "USB")],
    );
    expect(change.hasChanges).toBe(true);
    expect(change.added).toEqual([{ ...mic("c", "USB"), category: "usb" }]);
    expect(change.removed).toEqual([{ ...mic("a", "Internal"), category: "builtin" }]);
    expect(diffInputDevices([mic("a")], [mic("a", "renamed")]).hasChanges).toBe(false);
  });
});
