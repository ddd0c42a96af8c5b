// The recordings cache is written in the order its pages were asked for, not the order they
// arrive: a refreshed first page empties the table, and an upsert of a later page that was
// asked for after it must not land before that and be wiped.

export interface CacheWriteSlot {
  /** Runs `write` once every earlier slot has settled. Never rejects: failures are logged. */
  write(write: () => Promise<void>): Promise<void>;
  /** Gives the slot up (its fetch failed), letting later writes through. */
  skip(): void;
}

export function createCacheWriteChain(logTag: string) {
  let tail: Promise<void> = Promise.resolve();
  return {
    /** Takes the next place in line; call it before the request goes out. */
    reserve(): CacheWriteSlot {
      const previous = tail;
      let release!: (write: (() => Promise<void>) | null) => void;
      const chosen = new Promise<(() => Promise<void>) | null>((resolve) => (release = resolve));
      const done = previous
        .then(() => chosen)
        .then((write) => write?.())
        .catch((error: unknown) =>
          // A broken local cache must not turn a good server answer into an error.
          console.error(`${logTag} Failed to write recordings to the local cache:`, error),
        );
      tail = done;
      let settled = false;
      return {
        write(write) {
          if (!settled) {
            settled = true;
            release(write);
          }
          return done;
        },
        skip() {
          if (!settled) {
            settled = true;
            release(null);
          }
        },
      };
    },
  };
}
