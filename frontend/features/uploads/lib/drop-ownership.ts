// One drop, one import. The shell hands a drop to every listener of the window, so the page
// and an open import dialog both hear it; whoever holds the claim takes it. A dialog that
// closes because of a drop lets go of the claim while the same drop is still being
// delivered, so the page keeps ignoring drops for a moment after the claim ends.

export const CLAIM_GUARD_MS = 100;

export interface DropOwnership {
  /** Takes the drops until the returned function is called. */
  claim(): () => void;
  /** Whether a drop arriving now belongs to the page. */
  pageMayTake(now: number): boolean;
}

export function createDropOwnership(): DropOwnership {
  let claims = 0;
  let releasedAt = -Infinity;
  return {
    claim() {
      claims += 1;
      let held = true;
      return () => {
        if (!held) return;
        held = false;
        claims -= 1;
        releasedAt = Date.now();
      };
    },
    pageMayTake(now) {
      return claims === 0 && now - releasedAt >= CLAIM_GUARD_MS;
    },
  };
}

/** The window's one owner record. */
export const dropOwnership = createDropOwnership();
