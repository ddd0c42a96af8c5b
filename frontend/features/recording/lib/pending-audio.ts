/**
 * Audio waiting for a live-transcription connection. It is bounded: when the connection
 * stays away, the oldest audio is dropped from the live transcript only. The recording's
 * own audio never passes through here.
 */
export class PendingAudio {
  private chunks: Uint8Array[] = [];
  private bytes = 0;
  private droppedBytes = 0;

  constructor(private readonly maxBytes: number) {}

  /** Answers true when this made the queue one entry long. */
  push(data: Uint8Array): boolean {
    this.chunks.push(data);
    this.bytes += data.byteLength;
    while (this.bytes > this.maxBytes && this.chunks.length > 1) {
      const dropped = this.chunks.shift()!;
      this.bytes -= dropped.byteLength;
      this.droppedBytes += dropped.byteLength;
    }
    return this.chunks.length === 1;
  }

  get length(): number {
    return this.chunks.length;
  }

  get size(): number {
    return this.bytes;
  }

  /** Bytes dropped so far to keep the bound. */
  get dropped(): number {
    return this.droppedBytes;
  }

  /** Answers the queued chunks, oldest first, and empties the queue. */
  drain(): Uint8Array[] {
    const out = this.chunks;
    this.chunks = [];
    this.bytes = 0;
    return out;
  }
}
