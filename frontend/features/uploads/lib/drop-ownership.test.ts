import { describe, expect, it, vi } from "vitest";
import { CLAIM_GUARD_MS, createDropOwnership } from "./drop-ownership";

describe("who takes a file drop", () => {
  it("is the dialog while it holds the claim, and the page again a moment after", () => {
    vi.useFakeTimers({ now: 10_000 });
    const owner = createDropOwnership();
    expect(owner.pageMayTake(Date.now())).toBe(true);
    const release = owner.claim();
    expect(owner.pageMayTake(Date.now())).toBe(false);
    release();
    release();
    // The drop that closed the dialog is still being delivered to the page.
    expect(owner.pageMayTake(Date.now() + CLAIM_GUARD_MS - 1)).toBe(false);
    expect(owner.pageMayTake(Date.now() + CLAIM_GUARD_MS)).toBe(true);
    vi.useRealTimers();
  });

  it("stays with the dialogs until the last claim ends", () => {
    const owner = createDropOwnership();
    const first = owner.claim();
    const second = owner.claim();
    first();
    expect(owner.pageMayTake(Date.now() + 1000)).toBe(false);
    second();
    expect(owner.pageMayTake(Date.now() + 1000)).toBe(true);
  });
});
