import { base64ToBytes } from "@shell/base64";
import { invoke, listen, type UnlistenFn } from "@shell";
import { nextChunkId } from "../lib/ids";
import {
  ALL_SYSTEM_AUDIO_DEVICE,
  ALL_SYSTEM_AUDIO_ID,
  type AudioChunk,
  type AudioDataPayload,
  type AudioDevice,
  type AudioSourceType,
} from "../lib/types";

interface MicDevice {
  id: string;
  name: string;
  isDefault: boolean;
}
interface AudioApp {
  bundleId: string;
  name: string;
  processId: number;
}
interface MicCaptureResult {
  deviceName: string;
  usedFallback: boolean;
}

const STATS_INTERVAL_MS = 2000;

function errorOf(error: unknown, message: string): Error {
  return error instanceof Error ? error : new Error(typeof error === "string" ? error : message);
}

/**
 * What both sources share: state, callbacks, the event listener, pause and resume. A stop
 * waits for the native capture to end and keeps taking the events already on their way,
 * so the end of a recording is never cut off.
 */
abstract class AudioSourceBase {
  isCapturing = false;
  isPaused = false;
  currentDevice: AudioDevice | null = null;
  sampleRate = 16000;
  protected dataCallback: ((chunk: AudioChunk) => void) | null = null;
  protected errorCallback: ((error: Error) => void) | null = null;
  protected unlisten: UnlistenFn | null = null;
  private eventCount = 0;
  private lastReport = Date.now();

  abstract readonly sourceType: AudioSourceType;
  protected abstract readonly className: string;
  abstract listDevices(): Promise<AudioDevice[]>;
  abstract startCapture(deviceId?: string): Promise<void>;
  abstract stopCapture(): Promise<void>;
  protected onPause(): void {}
  protected onResume(): void {}

  pauseCapture(): void {
    if (!this.isCapturing || this.isPaused) return;
    this.isPaused = true;
    this.onPause();
    console.info(`[${this.className}] Capture paused`);
  }

  resumeCapture(): void {
    if (!this.isCapturing || !this.isPaused) return;
    this.isPaused = false;
    this.onResume();
    console.info(`[${this.className}] Capture resumed`);
  }

  onAudioData(callback: (chunk: AudioChunk) => void): void {
    this.dataCallback = callback;
  }

  onError(callback: (error: Error) => void): void {
    this.errorCallback = callback;
  }

  async dispose(): Promise<void> {
    await this.stopCapture();
    this.dataCallback = null;
    this.errorCallback = null;
  }

  protected createChunk(
    prefix: "mic" | "sys",
    data: Uint8Array,
    timestamp: number,
    duration: number,
    sampleRate: number,
  ): AudioChunk {
    return {
      id: nextChunkId(prefix),
      source: this.sourceType,
      data,
      timestamp,
      duration,
      sampleRate,
    };
  }

  protected handleError(error: unknown, message: string): void {
    console.error(`[${this.className}] ${message}:`, error);
    this.errorCallback?.(errorOf(error, message));
  }

  protected cleanupEventListener(): void {
    const unlisten = this.unlisten;
    this.unlisten = null;
    unlisten?.();
  }

  /** Subscribes before the native start, so no event of the capture is missed. */
  protected async subscribe(
    event: string,
    accepts: () => boolean,
    handle: (payload: AudioDataPayload) => void,
    report: (count: number, payload: AudioDataPayload) => string,
  ): Promise<void> {
    this.eventCount = 0;
    this.lastReport = Date.now();
    this.unlisten = await listen<AudioDataPayload>(event, ({ payload }) => {
      if (!accepts()) return;
      this.eventCount++;
      if (Date.now() - this.lastReport > STATS_INTERVAL_MS) {
        console.info(report(this.eventCount, payload));
        this.eventCount = 0;
        this.lastReport = Date.now();
      }
      handle(payload);
    });
  }
}

/** The microphone: events gathered into chunks of at least 50 ms. */
export class NativeMicrophoneSource extends AudioSourceBase {
  readonly sourceType = "input" as const;
  protected readonly className = "NativeMicrophoneSource";
  static readonly CHUNK_DURATION_MS = 50;
  usedFallback = false;
  actualDeviceName: string | null = null;
  private audioBuffer: Uint8Array[] = [];
  private bufferStartTime = Date.now();
  private bufferTimer: ReturnType<typeof setInterval> | null = null;
  // Between the stop's start and the native stop's answer events are still taken.
  private stopping = false;

  async listDevices(): Promise<AudioDevice[]> {
    try {
      const devices = await invoke<MicDevice[]>("list_mic_devices");
      return devices.map((device) => ({
        id: device.id,
        name: device.name,
        type: "microphone" as const,
        isDefault: device.isDefault,
      }));
    } catch (error) {
      this.handleError(error, "Failed to list devices");
      return [];
    }
  }

  async startCapture(deviceId?: string): Promise<void> {
    if (this.isCapturing) {
      console.warn("[NativeMicrophoneSource] Already capturing");
      return;
    }
    this.isCapturing = true;
    this.isPaused = false;
    this.usedFallback = false;
    this.actualDeviceName = null;
    this.bufferStartTime = Date.now();
    try {
      await this.subscribe(
        "mic-audio-data",
        () => (this.isCapturing || this.stopping) && !this.isPaused,
        (payload) => this.handleData(payload),
        (count, payload) =>
          `[NativeMicrophoneSource] Received ${count} mic-audio-data events in last 2s (sample_rate=${payload.sample_rate})`,
      );
      const result = deviceId
        ? await invoke<MicCaptureResult>("start_mic_capture_device", { deviceId })
        : await invoke<MicCaptureResult>("start_mic_capture");
      this.usedFallback = result.usedFallback;
      this.actualDeviceName = result.deviceName;
      if (result.usedFallback) {
        console.warn(
          `[NativeMicrophoneSource] ⚠️ Requested device not found, using fallback: '${result.deviceName}'`,
        );
      }
      const devices = await this.listDevices();
      if (result.deviceName) {
        this.currentDevice =
          devices.find((device) => device.name === result.deviceName) ??
          devices.find((device) => device.id === deviceId) ??
          null;
      } else if (deviceId) {
        this.currentDevice = devices.find((device) => device.id === deviceId) ?? null;
      } else {
        this.currentDevice = devices.find((device) => device.isDefault) ?? devices[0] ?? null;
      }
      this.startBufferTimer();
      console.info(
        `[NativeMicrophoneSource] ✅ Capture started: '${this.currentDevice?.name ?? result.deviceName}'${result.usedFallback ? " (FALLBACK)" : ""}`,
      );
    } catch (error) {
      console.error("[NativeMicrophoneSource] Failed to start capture:", error);
      this.cleanup();
      this.handleError(error, "Failed to start capture");
      throw errorOf(error, "Failed to start capture");
    }
  }

  async stopCapture(): Promise<void> {
    if (!this.isCapturing) return;
    console.info("[NativeMicrophoneSource] Stopping capture...");
    this.stopping = true;
    this.isCapturing = false;
    this.stopBufferTimer();
    try {
      await invoke("stop_mic_capture");
    } catch (error) {
      console.error("[NativeMicrophoneSource] Failed to stop native capture:", error);
    }
    this.stopping = false;
    this.emitChunk();
    this.cleanup();
    console.info("[NativeMicrophoneSource] Capture stopped");
  }

  protected override onPause(): void {
    this.stopBufferTimer();
  }

  protected override onResume(): void {
    this.bufferStartTime = Date.now();
    this.startBufferTimer();
  }

  private handleData(payload: AudioDataPayload): void {
    const data = base64ToBytes(payload.data);
    this.sampleRate = payload.sample_rate;
    if (this.audioBuffer.length === 0) this.bufferStartTime = Date.now();
    this.audioBuffer.push(data);
    if (Date.now() - this.bufferStartTime >= NativeMicrophoneSource.CHUNK_DURATION_MS)
      this.emitChunk();
  }

  private emitChunk(): void {
    if (this.audioBuffer.length === 0 || !this.dataCallback) return;
    const total = this.audioBuffer.reduce((sum, part) => sum + part.byteLength, 0);
    const data = new Uint8Array(total);
    let offset = 0;
    for (const part of this.audioBuffer) {
      data.set(part, offset);
      offset += part.byteLength;
    }
    const now = Date.now();
    const chunk = this.createChunk(
      "mic",
      data,
      this.bufferStartTime,
      now - this.bufferStartTime,
      this.sampleRate,
    );
    this.audioBuffer = [];
    this.bufferStartTime = now;
    this.dataCallback(chunk);
  }

  private startBufferTimer(): void {
    this.stopBufferTimer();
    this.bufferTimer = setInterval(() => {
      if (this.isCapturing && !this.isPaused && this.audioBuffer.length > 0) this.emitChunk();
    }, NativeMicrophoneSource.CHUNK_DURATION_MS);
  }

  private stopBufferTimer(): void {
    if (this.bufferTimer !== null) clearInterval(this.bufferTimer);
    this.bufferTimer = null;
  }

  private cleanup(): void {
    this.stopBufferTimer();
    this.cleanupEventListener();
    this.audioBuffer = [];
    this.isCapturing = false;
    this.isPaused = false;
    this.stopping = false;
    this.currentDevice = null;
    this.usedFallback = false;
    this.actualDeviceName = null;
  }
}

/** The sound the computer plays: one chunk per event, nothing buffered. */
export class SystemAudioSource extends AudioSourceBase {
  readonly sourceType = "output" as const;
  protected readonly className = "SystemAudioSource";
  private stopping = false;

  async listDevices(): Promise<AudioDevice[]> {
    try {
      const apps = await invoke<AudioApp[]>("list_audio_apps");
      return apps.map((app) => ({
        id: app.bundleId,
        name: app.name,
        type: "application" as const,
      }));
    } catch (error) {
      this.handleError(error, "Failed to list apps");
      return [];
    }
  }

  async startCapture(deviceId?: string): Promise<void> {
    if (this.isCapturing) {
      console.warn("[SystemAudioSource] Already capturing");
      return;
    }
    const allSystem = !deviceId || deviceId === ALL_SYSTEM_AUDIO_ID;
    const mode = allSystem ? "all-system" : "app-specific";
    console.info("[SystemAudioSource] Starting capture...", { mode, deviceId });
    this.isCapturing = true;
    this.isPaused = false;
    try {
      await this.subscribe(
        "system-audio-data",
        () => (this.isCapturing || this.stopping) && !this.isPaused,
        (payload) => this.handleData(payload),
        (count) => `[SystemAudioSource] Received ${count} system-audio-data events in last 2s`,
      );
      if (allSystem) {
        await invoke("start_all_audio_capture");
        this.currentDevice = ALL_SYSTEM_AUDIO_DEVICE;
      } else {
        await invoke("start_audio_capture", { bundleId: deviceId });
        const devices = await this.listDevices();
        this.currentDevice = devices.find((device) => device.id === deviceId) ?? {
          id: deviceId,
          name: deviceId,
          type: "application",
        };
      }
      console.info("[SystemAudioSource] Capture started successfully", {
        mode,
        device: this.currentDevice.name,
      });
    } catch (error) {
      console.error("[SystemAudioSource] Failed to start capture:", error);
      this.cleanupEventListener();
      this.isCapturing = false;
      this.isPaused = false;
      this.handleError(error, "Failed to start capture");
      throw errorOf(error, "Failed to start capture");
    }
  }

  async stopCapture(): Promise<void> {
    if (!this.isCapturing) return;
    console.info("[SystemAudioSource] Stopping capture...");
    this.stopping = true;
    this.isCapturing = false;
    try {
      await invoke("stop_audio_capture");
    } catch (error) {
      console.error("[SystemAudioSource] Failed to stop native capture:", error);
    }
    this.stopping = false;
    this.cleanupEventListener();
    this.isPaused = false;
    this.currentDevice = null;
    console.info("[SystemAudioSource] Capture stopped");
  }

  private handleData(payload: AudioDataPayload): void {
    if (!this.dataCallback) return;
    try {
      const data = base64ToBytes(payload.data);
      this.sampleRate = payload.sample_rate;
      const duration = Math.round((payload.length / 2 / payload.sample_rate) * 1000);
      this.dataCallback(this.createChunk("sys", data, Date.now(), duration, payload.sample_rate));
    } catch (error) {
      console.error("[SystemAudioSource] Error processing audio data:", error);
    }
  }
}
