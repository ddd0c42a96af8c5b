import { Bluetooth, Check, ChevronDown, Mic, Usb } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { classNames } from "../../../shared/lib/class-names";
import { useRecording } from "../hooks/useRecording";
import { classifyInputDevice, pickerDeviceName } from "../lib/device-classification";
import { isRecordingStatus } from "../lib/recording-state";
import type { AudioDevice } from "../lib/types";

function CategoryIcon({ device }: { device: AudioDevice }) {
  const category = device.category ?? classifyInputDevice(device.name);
  const Icon = category === "bluetooth" ? Bluetooth : category === "usb" ? Usb : Mic;
  return <Icon className="size-4 shrink-0 text-neutral-500" aria-hidden />;
}

/** The microphone menu of the title bar: which microphone the next recording opens. */
export function InputDevicePicker() {
  const {
    status,
    inputDevice,
    availableInputDevices,
    inputDeviceSelectionMode,
    loadInputDevices,
    selectInputDevice,
    resetToAutoDeviceSelection,
  } = useRecording();
  const [open, setOpen] = useState(false);
  const button = useRef<HTMLButtonElement>(null);
  const menu = useRef<HTMLDivElement>(null);
  const disabled = isRecordingStatus(status);

  useEffect(() => {
    if (!open) return;
    const onPress = (event: MouseEvent) => {
      const target = event.target as Node | null;
      if (menu.current?.contains(target) || button.current?.contains(target)) return;
      setOpen(false);
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") setOpen(false);
    };
    document.addEventListener("mousedown", onPress);
    document.addEventListener("keydown", onKey);
    return () => {
      document.removeEventListener("mousedown", onPress);
      document.removeEventListener("keydown", onKey);
    };
  }, [open]);

  const toggle = () => {
    if (!open) void loadInputDevices();
    setOpen(!open);
  };

  const choose = (device: AudioDevice) => {
    selectInputDevice(device.id, true);
    setOpen(false);
  };

  return (
    <div className="relative">
      <button
        ref={button}
        type="button"
        disabled={disabled}
        onClick={toggle}
        title={`Microphone: ${inputDevice?.name ?? "None"}`}
        aria-haspopup="menu"
        aria-expanded={open}
        className={classNames(
          "inline-flex h-8 items-center gap-1.5 rounded-full bg-white px-3 text-[13px] font-medium text-neutral-800 shadow-xs ring-1 ring-neutral-200 transition-colors hover:bg-neutral-50",
          "disabled:pointer-events-none disabled:opacity-40",
        )}
      >
        <Mic className="size-3.5" aria-hidden />
        <span className="max-w-[9rem] truncate">
          {inputDevice ? pickerDeviceName(inputDevice.name) : "No device"}
        </span>
        <ChevronDown
          className={classNames("size-3.5 transition-transform", { "rotate-180": open })}
          aria-hidden
        />
      </button>
      {open && (
        <div
          ref={menu}
          role="menu"
          data-no-drag
          data-testid="input-device-menu"
          className="absolute top-full right-0 z-40 mt-2 w-72 overflow-hidden rounded-xl border border-neutral-200 bg-white text-sm shadow-lg"
        >
          <div className="flex items-center justify-between border-b border-neutral-100 px-3 py-2">
            <span className="text-xs font-semibold tracking-wide text-neutral-500 uppercase">
              Input Device
            </span>
            {inputDeviceSelectionMode === "manual" && (
              <button
                type="button"
                onClick={resetToAutoDeviceSelection}
                className="rounded-md px-2 py-0.5 text-xs font-medium text-blue-600 hover:bg-blue-50"
              >
                Auto
              </button>
            )}
          </div>
          <div className="max-h-64 overflow-y-auto py-1">
            {availableInputDevices.length === 0 ? (
              <p className="px-3 py-2 text-neutral-500">No microphones found</p>
            ) : (
              availableInputDevices.map((device) => (
                <button
                  key={device.id}
                  type="button"
                  role="menuitemradio"
                  aria-checked={device.id === inputDevice?.id}
                  onClick={() => choose(device)}
                  className="flex w-full items-center gap-2 px-3 py-2 text-left hover:bg-neutral-50"
                >
                  <CategoryIcon device={device} />
                  <span className="min-w-0 flex-1 truncate text-neutral-800">{device.name}</span>
                  {device.isDefault && (
                    <span className="rounded bg-neutral-100 px-1.5 py-0.5 text-[11px] text-neutral-600">
                      Default
                    </span>
                  )}
                  {device.id === inputDevice?.id && (
                    <Check className="size-4 shrink-0 text-blue-600" aria-label="Selected" />
                  )}
                </button>
              ))
            )}
          </div>
          <p className="border-t border-neutral-100 px-3 py-2 text-xs text-neutral-500">
            {inputDeviceSelectionMode === "auto"
              ? "Auto-selecting best microphone"
              : "Manually selected"}
          </p>
        </div>
      )}
    </div>
  );
}
