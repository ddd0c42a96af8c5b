import { SPEECH_TO_TEXT_URL } from "../config";
import { nextSegmentId } from "../lib/ids";
import { PendingAudio } from "../lib/pending-audio";
import {
  listenProtocols,
  listenUrl,
  parseServiceMessage,
  reconnectDelay,
} from "../lib/transcription-protocol";
import {
  speakerOf,
  type AudioChunk,
  type AudioSourceType,
  type TranscriptSegment,
} from "../lib/types";

export interface TranscriptionConfig {
  apiKey: string;
  model?: string;
  language?: string;
}

/** The part of a WebSocket the client uses; tests hand in their own. */
export interface TranscriptionSocket {
  readonly readyState: number;
  binaryType: BinaryType;
  onopen: ((event: Event) => void) | null;
  onmessage: ((event: MessageEvent) => void) | null;
  onerror: ((event: Event) => void) | null;
  onclose: ((event: CloseEvent) => void) | null;
  send(data: string | ArrayBufferLike | ArrayBufferView): void;
  close(code?: number): void;
}

export interface TranscriptionClientOptions {
  endpoint?: string;
  keepAliveMs?: number;
  /** Audio kept for a connection that is not open (default: 60 s at 16 kHz). */
  maxQueuedBytes?: number;
  createSocket?: (url: string, protocols: string[]) => TranscriptionSocket;
}

const OPEN = 1;
const SERVICE_NAME = "Deepgram";

/**
 * One live speech-to-text stream: sends the PCM of every chunk it is fed, keeps the
 * connection alive, reconnects a few times after an abnormal close and turns the service's
 * results into transcript segments.
 */
export class DeepgramTranscriptionService {
  readonly serviceName = SERVICE_NAME;
  private config: Required<TranscriptionConfig> | null = null;
  private socket: TranscriptionSocket | null = null;
  private isConnected = false;
  private hasConnected = false;
  private reconnectAttempts = 0;
  private reconnectTimer: ReturnType<typeof setTimeout> | null = null;
  private keepAliveTimer: ReturnType<typeof setInterval> | null = null;
  private currentSource: AudioSourceType = "input";
  private sampleRate = 16000;
  private readonly queue: PendingAudio;
  private utteranceId: string | null = null;
  private utteranceStart = 0;
  private transcriptCallback: ((segment: TranscriptSegment) => void) | null = null;
  private errorCallback: ((error: Error) => void) | null = null;
  private disposed = false;
  private readonly endpoint: string;
  private readonly keepAliveMs: number;
  private readonly createSocket: (url: string, protocols: string[]) => TranscriptionSocket;

  constructor(options: TranscriptionClientOptions = {}) {
    this.endpoint = options.endpoint ?? SPEECH_TO_TEXT_URL;
    this.keepAliveMs = options.keepAliveMs ?? 8000;
    this.queue = new PendingAudio(options.maxQueuedBytes ?? 60 * 32000);
    this.createSocket =
      options.createSocket ??
      ((url, protocols) => new WebSocket(url, protocols) as unknown as TranscriptionSocket);
  }

  get isProcessing(): boolean {
    return this.isConnected;
  }

  /** Bytes of audio the live transcript lost to the queue's bound. */
  get droppedAudioBytes(): number {
    return this.queue.dropped;
  }

  initialize(config: TranscriptionConfig): void {
    this.config = {
      apiKey: config.apiKey,
      model: config.model ?? "nova-2",
      language: config.language ?? "en",
    };
    console.info(
      `[${this.serviceName}] Initialized with model: ${this.config.model}, language: ${this.config.language}`,
    );
  }

  start(): void {
    if (!this.config) {
      console.error("[Deepgram] Cannot start - not initialized");
      return;
    }
    this.utteranceId = null;
    this.utteranceStart = 0;
    this.disposed = false;
    this.reconnectAttempts = 0;
    console.info(
      `[Deepgram] Starting transcription (${this.config.model}, ${this.config.language})`,
    );
    this.connect();
  }

  feedAudio(chunk: AudioChunk): void {
    this.currentSource = chunk.source;
    if (!this.hasConnected && chunk.sampleRate !== this.sampleRate)
      this.sampleRate = chunk.sampleRate;
    const socket = this.socket;
    if (!socket || !this.isConnected || socket.readyState !== OPEN) {
      if (this.queue.push(chunk.data))
        console.info("[Deepgram] ⏳ Not connected yet, queuing audio...");
      return;
    }
    if (this.queue.length > 0) {
      const queued = this.queue.drain();
      console.info(`[Deepgram] Sending ${queued.length} queued chunks`);
      for (const data of queued) {
        try {
          socket.send(data);
        } catch (error) {
          console.error("[Deepgram] Error sending queued audio:", error);
        }
      }
    }
    try {
      socket.send(chunk.data);
    } catch (error) {
      console.error("[Deepgram] Error sending audio:", error);
    }
  }

  /** Ends the stream; does not wait for results still on their way. */
  stop(): Promise<void> {
    console.info(`[${this.serviceName}] Stopping`);
    this.disposed = true;
    this.stopKeepAlive();
    if (this.reconnectTimer !== null) {
      clearTimeout(this.reconnectTimer);
      this.reconnectTimer = null;
    }
    const socket = this.socket;
    if (socket) {
      if (this.isConnected) {
        try {
          socket.send(JSON.stringify({ type: "CloseStream" }));
        } catch {
          // the socket is going away anyway
        }
      }
      this.detach(socket);
      socket.close();
      this.socket = null;
    }
    this.isConnected = false;
    return Promise.resolve();
  }

  onTranscript(callback: (segment: TranscriptSegment) => void): void {
    this.transcriptCallback = callback;
  }

  onError(callback: (error: Error) => void): void {
    this.errorCallback = callback;
  }

  async dispose(): Promise<void> {
    await this.stop();
    this.transcriptCallback = null;
    this.errorCallback = null;
    this.config = null;
  }

  private connect(): void {
    if (!this.config?.apiKey) {
      console.error("[Deepgram] No API key configured");
      this.errorCallback?.(new Error("Deepgram API key not configured"));
      return;
    }
    const url = listenUrl(this.endpoint, {
      model: this.config.model,
      language: this.config.language,
      sampleRate: this.sampleRate,
    });
    let socket: TranscriptionSocket;
    try {
      socket = this.createSocket(url, listenProtocols(this.config.apiKey));
    } catch (error) {
      console.error("[Deepgram] ❌ WebSocket error:", error);
      this.errorCallback?.(new Error("Deepgram connection error"));
      this.scheduleReconnect(1006);
      return;
    }
    socket.binaryType = "arraybuffer";
    this.socket = socket;
    socket.onopen = () => {
      console.info("[Deepgram] ✅ WebSocket connected!");
      this.isConnected = true;
      this.hasConnected = true;
      this.reconnectAttempts = 0;
      this.startKeepAlive();
    };
    socket.onmessage = (event) => {
      if (typeof event.data === "string") this.handleMessage(event.data);
    };
    socket.onerror = (event) => {
      console.error("[Deepgram] ❌ WebSocket error:", event.type);
      this.errorCallback?.(new Error("Deepgram connection error"));
    };
    socket.onclose = (event) => {
      if (this.socket === socket) this.socket = null;
      this.isConnected = false;
      this.stopKeepAlive();
      this.scheduleReconnect(event.code);
    };
  }

  private scheduleReconnect(code: number): void {
    const delay = reconnectDelay(code, this.reconnectAttempts, this.disposed);
    if (delay === null) return;
    this.reconnectAttempts += 1;
    console.info("[Deepgram] Reconnecting...", this.reconnectAttempts);
    this.reconnectTimer = setTimeout(() => {
      this.reconnectTimer = null;
      if (!this.disposed) this.connect();
    }, delay);
  }

  private startKeepAlive(): void {
    this.stopKeepAlive();
    this.keepAliveTimer = setInterval(() => {
      if (this.socket?.readyState === OPEN && this.isConnected) {
        try {
          this.socket.send(JSON.stringify({ type: "KeepAlive" }));
        } catch {
          // the close that follows decides what happens next
        }
      }
    }, this.keepAliveMs);
  }

  private stopKeepAlive(): void {
    if (this.keepAliveTimer !== null) clearInterval(this.keepAliveTimer);
    this.keepAliveTimer = null;
  }

  private detach(socket: TranscriptionSocket): void {
    socket.onopen = null;
    socket.onmessage = null;
    socket.onerror = null;
    socket.onclose = null;
  }

  private handleMessage(text: string): void {
    const message = parseServiceMessage(text);
    if (message.kind === "invalid") {
      console.error("[Deepgram] Error parsing message:", message.error);
      return;
    }
    if (message.kind === "error") {
      console.error("[Deepgram] ❌ Error from API:", message.description);
      this.errorCallback?.(new Error(message.description));
      return;
    }
    if (message.kind !== "result") return;
    console.info(
      "[Deepgram] 📝 Transcript:",
      message.transcript.slice(0, 60),
      message.isFinal ? "(final)" : "(interim)",
    );
    const now = Date.now();
    if (this.utteranceId === null) {
      this.utteranceId = nextSegmentId(now);
      this.utteranceStart = now - message.duration * 1000;
    }
    const segment: TranscriptSegment = {
      id: this.utteranceId,
      source: this.currentSource,
      speaker: speakerOf(this.currentSource),
      text: message.transcript,
      timestamp: this.utteranceStart,
      createdAt: now,
      isFinal: message.isFinal && message.speechFinal,
    };
    this.transcriptCallback?.(segment);
    if (message.speechFinal) {
      this.utteranceId = null;
      this.utteranceStart = 0;
    }
  }
}
