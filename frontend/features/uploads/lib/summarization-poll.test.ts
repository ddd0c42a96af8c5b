import { describe, expect, it, vi } from "vitest";
import { pollRound, POLL_TIMEOUT_MS, watchIds, type PollDependencies } from "./summarization-poll";

const processing = {
  id: "x",
  transcription: { processingStatus: "processing" },
  summarizations: {},
};
const processed = (id: string) => ({
  recording: {
    id,
    summarizations: { s: { processingStatus: "completed", summary: "Notes" } },
  },
});

function deps(
  replies: Record<string, unknown>,
): PollDependencies & { stored: [string, unknown][]; forgotten: string[] } {
  const stored: [string, unknown][] = [];
  const forgotten: string[] = [];
  return {
    stored,
    forgotten,
    fetchDetail: (id) =>
      id in replies
        ? Promise.resolve(replies[id])
        : Promise.reject(new Error("404 Recording not found")),
    storeDetail: (id, detail) => stored.push([id, detail]),
    forgetDetail: (id) => forgotten.push(id),
  };
}

describe("a round of processing polls", () => {
  it("finishes processed and timed-out recordings and keeps waiting for the rest", async () => {
    vi.spyOn(console, "warn").mockImplementation(() => undefined);
    const now = 1_000_000_000;
    const watched = new Map([
      ["done", now - 10_000],
      ["busy", now - 10_000],
      ["unknown", now - 10_000],
      ["stale", now - POLL_TIMEOUT_MS - 1],
      ["at-limit", now - POLL_TIMEOUT_MS],
    ]);
    const d = deps({
      done: processed("done"),
      busy: processing,
      "at-limit": processing,
      stale: processed("stale"),
    });
    const finished = await pollRound(watched, now, d);
    expect(finished.sort()).toEqual(["done", "stale"]);
    expect(d.forgotten).toEqual(["stale"]);
    expect(d.stored.map(([id]) => id).sort()).toEqual(["at-limit", "busy", "done"]);
    expect(console.warn).toHaveBeenCalledWith(
      "[SummarizationPolling] Timed out waiting for stale after 600s",
    );
    expect(console.warn).toHaveBeenCalledWith(
      "[SummarizationPolling] Network error polling unknown:",
      expect.any(Error),
    );
  });

  it("keeps the start of ids it watches, starts new ones now and drops unlisted ones", () => {
    const next = watchIds(
      new Map([
        ["old", 5],
        ["gone", 6],
      ]),
      ["old", "new"],
      100,
    );
    expect([...next]).toEqual([
      ["old", 5],
      ["new", 100],
    ]);
  });
});
