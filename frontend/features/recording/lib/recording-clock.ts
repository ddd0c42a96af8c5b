/** Elapsed recording time with pauses left out. Times are unix milliseconds. */
export class RecordingClock {
  private startTime = 0;
  private pauseStartTime: number | null = null;
  private totalPausedTime = 0;

  start(now: number): void {
    this.startTime = now;
    this.pauseStartTime = null;
    this.totalPausedTime = 0;
  }

  get startedAt(): number {
    return this.startTime;
  }

  pause(now: number): void {
    if (this.pauseStartTime === null) this.pauseStartTime = now;
  }

  resume(now: number): void {
    if (this.pauseStartTime === null) return;
    this.totalPausedTime += now - this.pauseStartTime;
    this.pauseStartTime = null;
  }

  /** A pause still running at `now` counts up to `now`. */
  elapsed(now: number): number {
    const running = this.pauseStartTime === null ? 0 : now - this.pauseStartTime;
    return Math.max(0, now - this.startTime - this.totalPausedTime - running);
  }
}
