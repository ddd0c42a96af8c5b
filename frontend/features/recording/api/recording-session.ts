import { audioLevel } from "../lib/audio-level";
import { newSessionId } from "../lib/ids";
import { RecordingClock } from "../lib/recording-clock";
import { TranscriptManager, type TranscriptBox } from "../lib/transcript-manager";
import {
  ALL_SYSTEM_AUDIO_ID,
  type AudioChunk,
  type AudioDevice,
  type RecordingResult,
  type RecordingStatus,
  type TranscriptSegment,
} from "../lib/types";
import { NativeMicrophoneSource, SystemAudioSource } from "./audio-sources";
import {
  discardRecordingSpool,
  finishRecordingSpool,
  setRecordingSpoolPaused,
  startRecordingSpool,
} from "./recording-spool";
import { DeepgramTranscriptionService } from "./transcription-client";

/** The part of a live transcription client the session drives. */
export interface TranscriptionService {
  initialize(config: { apiKey: string }): void;
  start(): void;
  feedAudio(chunk: AudioChunk): void;
  stop(): Promise<void>;
  dispose(): Promise<void>;
  onTranscript(callback: (segment: TranscriptSegment) => void): void;
  onError(callback: (error: Error) => void): void;
}

export interface RecordingSessionOptions {
  /** Whose recording this is: kept with the spool so a recovered one finds its owner. */
  userId?: string | null;
  createTranscriptionService?: (serviceId: string) => TranscriptionService;
}

/** Every service id gets the one streaming client there is. */
export function createTranscriptionService(): TranscriptionService {
  return new DeepgramTranscriptionService();
}

const DURATION_TICK_MS = 100;

function errorOf(error: unknown, fallback: string): Error {
  return error instanceof Error ? error : new Error(typeof error === "string" ? error : fallback);
}

/**
 * One recording from start to stop. The captured audio goes to disk on the native side as
 * it arrives; the page sees it only to measure levels and stream it to live transcription,
 * and at stop the merged WAV is written from the spool. So memory does not grow with the
 * length of the recording, and a crash loses at most the last second or so.
 */
export class RecordingSession {
  readonly sessionId = newSessionId();
  private statusValue: RecordingStatus = "idle";
  private durationValue = 0;
  private segmentList: TranscriptSegment[] = [];
  inputDevice: AudioDevice | null = null;
  outputDevice: AudioDevice | null = null;
  inputDeviceUsedFallback = false;
  readonly isEchoSafeModeActive = false;

  private micSource: NativeMicrophoneSource | null = null;
  private systemSource: SystemAudioSource | null = null;
  private inputClient: TranscriptionService | null = null;
  private outputClient: TranscriptionService | null = null;
  private readonly manager = new TranscriptManager();
  private readonly clock = new RecordingClock();
  private durationTimer: ReturnType<typeof setInterval> | null = null;
  private lastResult: RecordingResult | null = null;
  private inputBytes = 0;
  private outputBytes = 0;
  // The spool holds this recording's audio until the WAV is written; only a discard of a
  // recording that is still running removes it.
  private spoolOpen = false;
  private readonly makeClient: (serviceId: string) => TranscriptionService;

  private readonly subscribers = {
    transcript: [] as Array<(segment: TranscriptSegment) => void>,
    status: [] as Array<(status: RecordingStatus) => void>,
    duration: [] as Array<(ms: number) => void>,
    inputLevel: [] as Array<(level: number) => void>,
    outputLevel: [] as Array<(level: number) => void>,
    error: [] as Array<(error: Error) => void>,
  };

  constructor(
    private readonly apiKey: string,
    private readonly serviceId = "smallest-post",
    private readonly options: RecordingSessionOptions = {},
  ) {
    this.makeClient = options.createTranscriptionService ?? createTranscriptionService;
    this.manager.onBox((box) => this.applyBox(box, true));
    this.manager.onBoxUpdate((box) => this.applyBox(box, false));
    this.manager.onInterim((box) => this.applyBox(box, false));
    console.info(`[RecordingSession] Created session: ${this.sessionId} with ${serviceId}`);
  }

  get status(): RecordingStatus {
    return this.statusValue;
  }
  get duration(): number {
    return this.durationValue;
  }
  get segments(): TranscriptSegment[] {
    return [...this.segmentList];
  }

  onTranscript(callback: (segment: TranscriptSegment) => void): void {
    this.subscribers.transcript.push(callback);
  }
  onStatusChange(callback: (status: RecordingStatus) => void): void {
    this.subscribers.status.push(callback);
  }
  onDurationUpdate(callback: (ms: number) => void): void {
    this.subscribers.duration.push(callback);
  }
  onInputLevel(callback: (level: number) => void): void {
    this.subscribers.inputLevel.push(callback);
  }
  onOutputLevel(callback: (level: number) => void): void {
    this.subscribers.outputLevel.push(callback);
  }
  onError(callback: (error: Error) => void): void {
    this.subscribers.error.push(callback);
  }

  static async listInputDevices(): Promise<AudioDevice[]> {
    const source = new NativeMicrophoneSource();
    try {
      return await source.listDevices();
    } finally {
      await source.dispose();
    }
  }

  static async listOutputDevices(): Promise<AudioDevice[]> {
    const source = new SystemAudioSource();
    try {
      return await source.listDevices();
    } finally {
      await source.dispose();
    }
  }

  async start(inputDeviceId?: string, outputDeviceId?: string): Promise<void> {
    if (this.statusValue !== "idle") {
      console.warn("[RecordingSession] Cannot start - not idle");
      return;
    }
    const began = Date.now();
    const elapsedMs = () => Date.now() - began;
    this.lastResult = null;
    const allSystem = !outputDeviceId || outputDeviceId === ALL_SYSTEM_AUDIO_ID;
    console.info("[RecordingSession] Starting...", {
      service: this.serviceId,
      hasApiKey: this.apiKey !== "",
    });

    let systemStart: Promise<boolean> = Promise.resolve(false);
    try {
      // The spool is attached before either capture starts, so it holds all their audio.
      await startRecordingSpool(this.sessionId, this.options.userId ?? null);
      this.spoolOpen = true;

      const mic = new NativeMicrophoneSource();
      this.micSource = mic;
      mic.onAudioData((chunk) => this.handleInputChunk(chunk));
      mic.onError((error) => this.handleError(error));
      console.info("[RecordingSession] Mic source initialized", { elapsedMs: elapsedMs() });

      this.inputClient = this.startClient();
      console.info("[RecordingSession] Input transcription started", { elapsedMs: elapsedMs() });

      const micStart = mic.startCapture(inputDeviceId).then(() => {
        this.inputDevice = mic.currentDevice;
        this.inputDeviceUsedFallback = mic.usedFallback;
        console.info("[RecordingSession] Mic capture started", {
          elapsedMs: elapsedMs(),
          device: mic.currentDevice?.name,
          usedFallback: mic.usedFallback,
          actualDeviceName: mic.actualDeviceName,
        });
      });
      console.info("[RecordingSession] Initializing system audio capture");
      systemStart = this.startSystemAudio(allSystem ? undefined : outputDeviceId, elapsedMs);

      await micStart;
      if (await systemStart) {
        this.outputClient = this.startClient();
        console.info("[RecordingSession] Output transcription started", { elapsedMs: elapsedMs() });
      }
    } catch (error) {
      console.error("[RecordingSession] Failed to start:", error);
      // A system-audio start still in flight must settle before the cleanup stops it, or
      // its capture would start after the stop and run on unrecorded.
      await systemStart.catch(() => false);
      await this.cleanup();
      await this.closeSpool(true);
      const failure = errorOf(error, "Failed to start recording");
      this.emit(this.subscribers.error, failure);
      throw failure;
    }

    this.clock.start(Date.now());
    this.startDurationTimer();
    this.setStatus("recording");
    console.info("[RecordingSession] Session started successfully", {
      inputDevice: this.inputDevice,
      outputDevice: this.outputDevice,
      totalStartMs: elapsedMs(),
    });
  }

  pause(): void {
    if (this.statusValue !== "recording") {
      console.warn("[RecordingSession] Cannot pause - not recording");
      return;
    }
    console.info("[RecordingSession] Pausing...");
    this.clock.pause(Date.now());
    this.micSource?.pauseCapture();
    this.systemSource?.pauseCapture();
    setRecordingSpoolPaused(true).catch((error) =>
      this.handleError(errorOf(error, "Failed to pause")),
    );
    this.stopDurationTimer();
    this.manager.flush();
    this.setStatus("paused");
  }

  resume(): void {
    if (this.statusValue !== "paused") {
      console.warn("[RecordingSession] Cannot resume - not paused");
      return;
    }
    console.info("[RecordingSession] Resuming...");
    this.clock.resume(Date.now());
    setRecordingSpoolPaused(false).catch((error) =>
      this.handleError(errorOf(error, "Failed to resume")),
    );
    this.micSource?.resumeCapture();
    this.systemSource?.resumeCapture();
    this.startDurationTimer();
    this.setStatus("recording");
  }

  async stop(): Promise<RecordingResult> {
    if (this.statusValue === "idle" || this.statusValue === "stopped") {
      if (this.lastResult) {
        console.warn("[RecordingSession] Stop called after stop; returning cached result");
        return this.lastResult;
      }
      throw new Error("Cannot stop - not recording");
    }
    console.info("[RecordingSession] Stopping...");
    // The recording ends now; the native stops that follow only drain what was captured.
    const endTime = Date.now();
    this.durationValue = this.clock.elapsed(endTime);
    // The native stops are awaited, so the last audio is on disk and in the transcript.
    await this.micSource?.stopCapture();
    await this.systemSource?.stopCapture();
    await this.inputClient?.stop();
    await this.outputClient?.stop();
    this.manager.flush();
    this.stopDurationTimer();

    // Until the WAV exists the spool stays where it is; the next start recovers it.
    const file = await finishRecordingSpool(this.sessionId);
    this.spoolOpen = false;
    // The clock runs from the moment both captures run; the file also holds what they caught
    // while starting and draining. What is kept and uploaded is the file: its length counts.
    this.durationValue = file.durationMs;
    this.setStatus("stopped");
    const result: RecordingResult = {
      sessionId: this.sessionId,
      duration: this.durationValue,
      segments: [...this.segmentList],
      mergedAudio: { path: file.path, size: file.size, channels: file.channels, type: "audio/wav" },
      inputAudioSize: this.inputBytes,
      outputAudioSize: this.outputBytes,
      audioSaveMode: "merged",
      echoRiskMode: false,
      suppressedEchoSegments: 0,
      startTime: this.clock.startedAt,
      endTime,
    };
    this.lastResult = result;
    console.info("[RecordingSession] Session stopped:", {
      duration: result.duration,
      segments: result.segments.length,
      inputAudioSize: result.inputAudioSize,
      outputAudioSize: result.outputAudioSize,
      mergedAudioSize: result.mergedAudio.size,
      audioSaveMode: result.audioSaveMode,
      echoRiskMode: result.echoRiskMode,
      suppressedEchoSegments: result.suppressedEchoSegments,
    });
    return result;
  }

  /** Drops the recording. Its audio is deleted only when it was still being recorded. */
  async discard(): Promise<void> {
    console.info("[RecordingSession] Discarding session...");
    this.lastResult = null;
    const running = this.statusValue === "recording" || this.statusValue === "paused";
    await this.cleanup();
    await this.closeSpool(running);
    this.setStatus("idle");
  }

  /** Ends captures and sockets; audio already spooled stays for the next start to recover. */
  async dispose(): Promise<void> {
    console.info("[RecordingSession] Disposing...");
    await this.cleanup();
    for (const list of Object.values(this.subscribers)) list.length = 0;
  }

  private startClient(): TranscriptionService {
    const client = this.makeClient(this.serviceId);
    client.initialize({ apiKey: this.apiKey });
    client.onTranscript((segment) => this.handleTranscript(segment));
    client.onError((error) => this.handleError(error));
    client.start();
    return client;
  }

  private async startSystemAudio(
    deviceId: string | undefined,
    elapsedMs: () => number,
  ): Promise<boolean> {
    const source = new SystemAudioSource();
    this.systemSource = source;
    source.onAudioData((chunk) => this.handleOutputChunk(chunk));
    source.onError((error) => this.handleError(error));
    try {
      await source.startCapture(deviceId);
      this.outputDevice = source.currentDevice;
      console.info("[RecordingSession] System audio capture started", {
        elapsedMs: elapsedMs(),
        device: source.currentDevice?.name,
      });
      return true;
    } catch (error) {
      const failure = errorOf(error, "System audio unavailable");
      console.warn(
        "[RecordingSession] System audio capture unavailable, continuing with mic-only:",
        failure.message,
      );
      console.debug("[RecordingSession] System audio error stack:", failure.stack);
      await source.dispose();
      if (this.systemSource === source) this.systemSource = null;
      this.outputDevice = null;
      return false;
    }
  }

  private handleInputChunk(chunk: AudioChunk): void {
    this.inputBytes += chunk.data.byteLength;
    this.emit(this.subscribers.inputLevel, audioLevel(chunk.data));
    this.inputClient?.feedAudio(chunk);
  }

  private handleOutputChunk(chunk: AudioChunk): void {
    this.outputBytes += chunk.data.byteLength;
    this.emit(this.subscribers.outputLevel, audioLevel(chunk.data));
    this.outputClient?.feedAudio(chunk);
  }

  private handleTranscript(segment: TranscriptSegment): void {
    console.info(
      "[RecordingSession] 📝 Transcript:",
      segment.text.slice(0, 60),
      `(${segment.source})`,
    );
    this.manager.addSegment(segment);
  }

  private handleError(error: Error): void {
    console.error("[RecordingSession] Error:", error);
    this.emit(this.subscribers.error, error);
  }

  private applyBox(box: TranscriptBox, isFinal: boolean): void {
    const segment: TranscriptSegment = {
      id: box.id,
      source: box.source,
      speaker: box.speaker,
      text: box.text,
      timestamp: box.startTime,
      createdAt: Date.now(),
      isFinal,
    };
    const at = this.segmentList.findIndex((entry) => entry.id === segment.id);
    if (at >= 0) this.segmentList[at] = segment;
    else this.segmentList.push(segment);
    this.emit(this.subscribers.transcript, segment);
  }

  private startDurationTimer(): void {
    this.stopDurationTimer();
    this.durationTimer = setInterval(() => {
      this.durationValue = this.clock.elapsed(Date.now());
      this.emit(this.subscribers.duration, this.durationValue);
    }, DURATION_TICK_MS);
  }

  private stopDurationTimer(): void {
    if (this.durationTimer !== null) clearInterval(this.durationTimer);
    this.durationTimer = null;
  }

  private setStatus(status: RecordingStatus): void {
    this.statusValue = status;
    this.emit(this.subscribers.status, status);
  }

  private async closeSpool(remove: boolean): Promise<void> {
    if (!this.spoolOpen || !remove) return;
    this.spoolOpen = false;
    await discardRecordingSpool(this.sessionId).catch((error: unknown) =>
      console.error("[RecordingSession] Failed to remove the recording's audio:", error),
    );
  }

  private async cleanup(): Promise<void> {
    console.info("[RecordingSession] Cleanup called");
    this.lastResult = null;
    this.stopDurationTimer();
    const mic = this.micSource;
    const system = this.systemSource;
    const clients = [this.inputClient, this.outputClient];
    this.micSource = null;
    this.systemSource = null;
    this.inputClient = null;
    this.outputClient = null;
    await mic?.dispose();
    await system?.dispose();
    for (const client of clients) await client?.dispose();
    this.manager.reset();
    this.segmentList = [];
    this.inputDevice = null;
    this.outputDevice = null;
  }

  private emit<T>(list: Array<(value: T) => void>, value: T): void {
    for (const subscriber of [...list]) {
      try {
        subscriber(value);
      } catch (error) {
        console.error("[RecordingSession] Subscriber failed:", error);
      }
    }
  }
}
