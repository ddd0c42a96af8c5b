import { describe, expect, it, vi } from "vitest";
import type { RecordingPage } from "../../../shared/types/recording";
import { createWriteThroughFetcher } from "./write-through-fetcher";

function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((res, rej) => ((resolve = res), (reject = rej)));
  return { promise, resolve, reject };
}

const pageOf = (...ids: string[]): RecordingPage => ({
  data: ids.map((id) => ({ id, hasSummarization: false })),
  nextCursor: null,
});

function rig() {
  const answers = new Map<string, ReturnType<typeof deferred<RecordingPage>>>();
  const writes: string[] = [];
  const failWrites = new Set<string>();
  const write = (kind: string) => async (items: { id: string }[]) => {
    await new Promise((done) => setTimeout(done, 1));
    const line = `${kind}:${items.map((i) => i.id).join(",")}`;
    if (failWrites.has(line)) throw new Error("database is locked");
    writes.push(line);
  };
  const onFirstPage = vi.fn();
  const fetch = createWriteThroughFetcher({
    fetchPage: (cursor) => {
      const answer = deferred<RecordingPage>();
      answers.set(cursor ?? "first", answer);
      return answer.promise;
    },
    cache: { replace: write("replace"), append: write("append") },
    onFirstPage,
  });
  return { fetch, answers, writes, failWrites, onFirstPage };
}

describe("write-through of the recordings pages", () => {
  // Requests in the order they went out; answers in `arrive` order.
  it.each([
    {
      name: "a refresh's first page asked before a later page, answered after it",
      asked: ["first", "c1"],
      arrive: ["c1", "first"],
      writes: ["replace:a,b", "append:c"],
    },
    {
      name: "a later page asked before the refresh's first page",
      asked: ["c1", "first"],
      arrive: ["first", "c1"],
      writes: ["append:c", "replace:a,b"],
    },
    {
      name: "pages answered in order",
      asked: ["first", "c1", "c2"],
      arrive: ["first", "c1", "c2"],
      writes: ["replace:a,b", "append:c", "append:d"],
    },
  ])("writes in request order: $name", async ({ asked, arrive, writes }) => {
    const r = rig();
    const pages: Record<string, RecordingPage> = {
      first: pageOf("a", "b"),
      c1: pageOf("c"),
      c2: pageOf("d"),
    };
    const done = asked.map((cursor) => r.fetch(cursor === "first" ? null : cursor));
    for (const cursor of arrive) r.answers.get(cursor)!.resolve(pages[cursor]!);
    await Promise.all(done);
    expect(r.writes).toEqual(writes);
  });

  it("answers the page when its cache write fails, logs it, and lets later writes through", async () => {
    const r = rig();
    const error = vi.spyOn(console, "error").mockImplementation(() => undefined);
    r.failWrites.add("replace:a");
    const first = r.fetch(null);
    const second = r.fetch("c1");
    r.answers.get("first")!.resolve(pageOf("a"));
    r.answers.get("c1")!.resolve(pageOf("b"));
    await expect(first).resolves.toEqual(pageOf("a"));
    await expect(second).resolves.toEqual(pageOf("b"));
    expect(r.writes).toEqual(["append:b"]);
    expect(error).toHaveBeenCalledWith(
      "[useRecordingsQuery] Failed to write recordings to the local cache:",
      expect.any(Error),
    );
    error.mockRestore();
  });

  it("a failed fetch fails its page, writes nothing and holds up no later write", async () => {
    const r = rig();
    const first = r.fetch(null);
    const later = r.fetch("c1");
    r.answers.get("c1")!.resolve(pageOf("c"));
    r.answers.get("first")!.reject(new Error("GET /api/v1/recordings failed with status 500"));
    await expect(first).rejects.toThrow("status 500");
    await later;
    expect(r.writes).toEqual(["append:c"]);
  });

  it("tells of first pages only", async () => {
    const r = rig();
    const first = r.fetch(null);
    r.answers.get("first")!.resolve(pageOf("a"));
    await first;
    const next = r.fetch("c1");
    r.answers.get("c1")!.resolve(pageOf("b"));
    await next;
    expect(r.onFirstPage.mock.calls).toEqual([[[{ id: "a", hasSummarization: false }]]]);
  });
});
