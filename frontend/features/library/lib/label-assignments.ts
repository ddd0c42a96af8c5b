// Which labels a recording carries, changed optimistically. Requests for one label run one
// after the other, and a refusal brings back what the server last confirmed for that label:
// never a blind flip, which a late failure of an earlier request would turn into the wrong state.

export type SendAssignment = (tagId: string, assigned: boolean) => Promise<unknown>;

export interface AssignmentListener {
  /** The selection changed (optimistically or by a rollback). */
  onChange(selected: ReadonlySet<string>): void;
  /** The server refused `assigned` for the label; the label shows its confirmed state again. */
  onFailure(tagId: string, assigned: boolean, error: unknown): void;
}

export class LabelAssignments {
  private readonly confirmed = new Map<string, boolean>();
  private readonly desired = new Map<string, boolean>();
  private readonly running = new Map<string, Promise<void>>();
  private readonly listeners = new Set<AssignmentListener>();

  constructor(
    initial: Iterable<string>,
    private readonly send: SendAssignment,
  ) {
    for (const id of initial) {
      this.confirmed.set(id, true);
      this.desired.set(id, true);
    }
  }

  subscribe(listener: AssignmentListener): () => void {
    this.listeners.add(listener);
    return () => void this.listeners.delete(listener);
  }

  private changed(): void {
    const selected = this.selected();
    for (const listener of this.listeners) listener.onChange(selected);
  }

  selected(): Set<string> {
    return new Set([...this.desired].filter(([, on]) => on).map(([id]) => id));
  }

  isSelected(tagId: string): boolean {
    return this.desired.get(tagId) === true;
  }

  /** Settles when this label's requests have all settled. */
  set(tagId: string, assigned: boolean): Promise<void> {
    if (this.isSelected(tagId) === assigned) return this.running.get(tagId) ?? Promise.resolve();
    this.desired.set(tagId, assigned);
    this.changed();
    return this.drain(tagId);
  }

  toggle(tagId: string): Promise<void> {
    return this.set(tagId, !this.isSelected(tagId));
  }

  /** A deleted label leaves the selection without a request; answers whether it was selected. */
  forget(tagId: string): boolean {
    const was = this.isSelected(tagId);
    this.desired.delete(tagId);
    this.confirmed.delete(tagId);
    if (was) this.changed();
    return was;
  }

  /** Puts a label back as it was before `forget` (its delete was refused). */
  restore(tagId: string, selected: boolean): void {
    this.desired.set(tagId, selected);
    this.confirmed.set(tagId, selected);
    if (selected) this.changed();
  }

  private drain(tagId: string): Promise<void> {
    const running = this.running.get(tagId);
    if (running) return running;
    const run = (async () => {
      // Never settles synchronously, so the map entry below is always the one removed.
      await Promise.resolve();
      try {
        for (;;) {
          const want = this.desired.get(tagId) === true;
          if (!this.desired.has(tagId) || want === (this.confirmed.get(tagId) === true)) return;
          try {
            await this.send(tagId, want);
            if (this.desired.has(tagId)) this.confirmed.set(tagId, want);
          } catch (error) {
            if (!this.desired.has(tagId)) return;
            this.desired.set(tagId, this.confirmed.get(tagId) === true);
            this.changed();
            for (const listener of this.listeners) listener.onFailure(tagId, want, error);
            return;
          }
        }
      } finally {
        this.running.delete(tagId);
      }
    })();
    this.running.set(tagId, run);
    return run;
  }
}
