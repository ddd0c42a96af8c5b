import { invoke, isDesktopShell, listen } from "@shell";
import {
  useCallback,
  useEffect,
  useMemo,
  useRef,
  type Dispatch,
  type RefObject,
  type SetStateAction,
} from "react";
import { toastError, toastInfo } from "../../../shared/lib/toasts";
import { useShellSubscription } from "../../../shared/hooks/useShellSubscription";
import { RecordingSession } from "../api/recording-session";
import {
  deviceChangeMessage,
  diffInputDevices,
  pickBestInputDevice,
  shouldSwitchInputDevice,
} from "../lib/device-classification";
import { isRecordingStatus, type RecordingState } from "../lib/recording-state";
import type { AudioDevice } from "../lib/types";

/** Sent by the native side when a microphone comes or goes, or the default one changes. */
export const INPUT_DEVICES_CHANGED_EVENT = "audio-input-devices-changed";

const LOAD_INPUT_FAILED = "Failed to load microphone devices";
const LOAD_OUTPUT_FAILED = "Failed to load output devices";

export interface InputDeviceOperations {
  loadInputDevices(): Promise<void>;
  loadOutputDevices(): Promise<void>;
  selectInputDevice(deviceId: string, manual?: boolean): void;
  selectOutputDevice(deviceId: string): void;
  resetToAutoDeviceSelection(): void;
}

interface Options {
  setState: Dispatch<SetStateAction<RecordingState>>;
  stateRef: RefObject<RecordingState>;
}

/**
 * The provider's microphone list and selection: loaded on demand, kept current when devices
 * come and go (the native side's event in the desktop shell, the browser's own elsewhere), with a
 * notice for each change.
 */
export function useInputDevices({ setState, stateRef }: Options): InputDeviceOperations {
  // Null until the first listing: a change is only told against a list seen before.
  const lastKnown = useRef<AudioDevice[] | null>(null);
  const defaultOutputName = useRef<string | null>(null);

  const refreshDefaultOutput = useCallback(async () => {
    if (!isDesktopShell()) return;
    try {
      defaultOutputName.current = await invoke<string | null>("get_default_output_device");
    } catch {
      // The last known name stays.
    }
  }, []);

  const listMicrophones = useCallback(async () => {
    const [devices] = await Promise.all([
      RecordingSession.listInputDevices(),
      refreshDefaultOutput(),
    ]);
    lastKnown.current = devices;
    return devices;
  }, [refreshDefaultOutput]);

  const loadInputDevices = useCallback(async () => {
    setState((previous) => ({ ...previous, isLoadingDevices: true }));
    try {
      const devices = await listMicrophones();
      setState((previous) => ({
        ...previous,
        inputDevice:
          !previous.inputDevice || previous.inputDeviceSelectionMode === "auto"
            ? pickBestInputDevice({
                inputDevices: devices,
                currentOutputDevice: previous.outputDevice,
                osOutputDeviceName: defaultOutputName.current,
              })
            : previous.inputDevice,
        availableInputDevices: devices,
        isLoadingDevices: false,
      }));
    } catch (error) {
      console.error("[RecordingContext] Failed to load input devices:", error);
      toastError(LOAD_INPUT_FAILED);
      setState((previous) => ({ ...previous, isLoadingDevices: false, error: LOAD_INPUT_FAILED }));
    }
  }, [listMicrophones, setState]);

  const loadOutputDevices = useCallback(async () => {
    setState((previous) => ({ ...previous, isLoadingDevices: true }));
    try {
      const devices = await RecordingSession.listOutputDevices();
      setState((previous) => ({
        ...previous,
        availableOutputDevices: devices,
        isLoadingDevices: false,
      }));
    } catch (error) {
      console.error("[RecordingContext] Failed to load output devices:", error);
      toastError(LOAD_OUTPUT_FAILED);
      setState((previous) => ({ ...previous, isLoadingDevices: false, error: LOAD_OUTPUT_FAILED }));
    }
  }, [setState]);

  const selectInputDevice = useCallback(
    (deviceId: string, manual = true) => {
      if (isRecordingStatus(stateRef.current.status)) {
        toastInfo("Stop recording before switching microphones");
        return;
      }
      setState((previous) => {
        const device = previous.availableInputDevices.find((entry) => entry.id === deviceId);
        if (!device) return previous;
        return {
          ...previous,
          inputDevice: device,
          inputDeviceSelectionMode: manual ? "manual" : previous.inputDeviceSelectionMode,
        };
      });
    },
    [setState, stateRef],
  );

  const selectOutputDevice = useCallback(
    (deviceId: string) =>
      setState((previous) => {
        const device = previous.availableOutputDevices.find((entry) => entry.id === deviceId);
        return device ? { ...previous, outputDevice: device } : previous;
      }),
    [setState],
  );

  const resetToAutoDeviceSelection = useCallback(
    () =>
      setState((previous) => ({
        ...previous,
        inputDeviceSelectionMode: "auto",
        inputDevice: pickBestInputDevice({
          inputDevices: previous.availableInputDevices,
          currentOutputDevice: previous.outputDevice,
          osOutputDeviceName: defaultOutputName.current,
        }),
      })),
    [setState],
  );

  const handleDeviceChange = useCallback(async () => {
    const previous = lastKnown.current;
    const devices = await listMicrophones();
    const change = diffInputDevices(previous ?? devices, devices);
    if (!change.hasChanges) {
      setState((state) => ({ ...state, availableInputDevices: devices }));
      return;
    }
    for (const device of change.added) toastInfo(deviceChangeMessage(device, "connected"));
    for (const device of change.removed) toastInfo(deviceChangeMessage(device, "disconnected"));

    const current = stateRef.current;
    const best = pickBestInputDevice({
      inputDevices: devices,
      currentOutputDevice: current.outputDevice,
      osOutputDeviceName: defaultOutputName.current,
    });
    const decision = shouldSwitchInputDevice(current.inputDevice, best, devices);
    const switches =
      decision.reason === "disconnected" ||
      (decision.reason === "better_device" && current.inputDeviceSelectionMode === "auto");
    if (switches && best) toastInfo(deviceChangeMessage(best, "switched_to"));
    setState((state) => ({
      ...state,
      ...(switches ? { inputDevice: best } : {}),
      ...(decision.reason === "disconnected" ? { inputDeviceSelectionMode: "auto" as const } : {}),
      availableInputDevices: devices,
    }));
  }, [listMicrophones, setState, stateRef]);

  // One handling at a time, in order: a burst of events (a device often comes with its
  // monitor and a new default) gives one more listing after the running one, not one each.
  const handling = useRef<{ running: boolean; again: boolean }>({ running: false, again: false });
  const onDeviceChange = useCallback(() => {
    const queue = handling.current;
    if (queue.running) {
      queue.again = true;
      return;
    }
    queue.running = true;
    void (async () => {
      do {
        queue.again = false;
        try {
          await handleDeviceChange();
        } catch (error) {
          console.error("[RecordingContext] Failed to handle device change:", error);
        }
      } while (queue.again);
      queue.running = false;
    })();
  }, [handleDeviceChange]);

  // In the shell the native side reports every change; watching the web view's devices as well
  // starts its media-capture machinery, a second or more on a first start, for nothing.
  useEffect(() => {
    if (isDesktopShell()) return;
    const media = typeof navigator === "undefined" ? undefined : navigator.mediaDevices;
    if (!media?.addEventListener) return;
    media.addEventListener("devicechange", onDeviceChange);
    return () => media.removeEventListener("devicechange", onDeviceChange);
  }, [onDeviceChange]);

  const subscribe = useCallback(
    () => listen(INPUT_DEVICES_CHANGED_EVENT, onDeviceChange),
    [onDeviceChange],
  );
  useShellSubscription(
    isDesktopShell() ? subscribe : null,
    "[RecordingContext] Cannot hear device changes",
  );

  return useMemo(
    () => ({
      loadInputDevices,
      loadOutputDevices,
      selectInputDevice,
      selectOutputDevice,
      resetToAutoDeviceSelection,
    }),
    [
      loadInputDevices,
      loadOutputDevices,
      selectInputDevice,
      selectOutputDevice,
      resetToAutoDeviceSelection,
    ],
  );
}
