// A "murvel://auth" link signs in only while a sign-in started from this app waits for it:
// any other program can open such a link, and must not sign the user in to someone else's
// account. The wait is bounded so that a forgotten sign-in does not stay open for good.
export const DESKTOP_SIGN_IN_WAIT_MS = 10 * 60 * 1000;

export class PendingDesktopSignIn {
  private startedAt: number | null = null;

  constructor(private readonly now: () => number = Date.now) {}

  start(): void {
    this.startedAt = this.now();
  }

  isPending(): boolean {
    return this.startedAt !== null && this.now() - this.startedAt < DESKTOP_SIGN_IN_WAIT_MS;
  }

  /** One link per sign-in: whatever comes next needs a new start. */
  finish(): void {
    this.startedAt = null;
  }
}
