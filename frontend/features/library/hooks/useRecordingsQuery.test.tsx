import { act, renderHook, waitFor } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import type { Recording } from "../../../shared/types/recording";
import { answer, net, rows, wrapper } from "./test-helpers";
import { useRecordingsQuery } from "./useRecordingsQuery";

const cache = vi.hoisted(() => ({
  rows: [] as Recording[],
  read: null as null | Promise<Recording[]>,
}));

vi.mock(
  "../../../shared/api/requester",
  async () => (await import("./test-helpers")).heldRequesterModule,
);
vi.mock("../../../shared/local-cache/local-cache", () => ({
  loadCachedRecordings: () => cache.read ?? Promise.resolve(cache.rows),
  replaceCachedRecordings: async (rows: Recording[]) => void (cache.rows = rows),
  appendCachedRecordings: async (rows: Recording[]) => void cache.rows.push(...rows),
  clearCachedRecordings: async () => undefined,
}));

beforeEach(() => {
  net.calls = [];
  cache.rows = [];
  cache.read = null;
});

describe("useRecordingsQuery", () => {
  it("shows 300 cached rows at once without a loading state, then page 1 alone, which the cache then holds", async () => {
    cache.rows = rows("cached-", 300);
    const { result } = renderHook(() => useRecordingsQuery("u1"), { wrapper: wrapper() });
    await waitFor(() => expect(result.current.recordings).toHaveLength(300));
    expect(result.current.isLoading).toBe(false);
    expect(net.calls.map((c) => [c.path, c.query])).toEqual([
      ["/api/v1/recordings", { limit: 250, cursor: undefined }],
    ]);
    await answer({ data: rows("server-", 250), nextCursor: "c250" });
    await waitFor(() => expect(result.current.recordings[0]!.id).toBe("server-0"));
    expect(result.current.recordings).toHaveLength(250);
    expect(cache.rows.map((r) => r.id)).toEqual(rows("server-", 250).map((r) => r.id));
    expect(result.current.hasMore).toBe(true);
  });

  it.each([
    { name: "nothing cached", cached: 0, loadingBeforeAnswer: true },
    { name: "a cached list", cached: 2, loadingBeforeAnswer: false },
  ])("isLoading while the first page loads with $name", async ({ cached, loadingBeforeAnswer }) => {
    cache.rows = rows("c", cached);
    const { result } = renderHook(() => useRecordingsQuery("u1"), { wrapper: wrapper() });
    await waitFor(() => expect(net.calls).toHaveLength(1));
    await act(async () => undefined);
    expect(result.current.isLoading).toBe(loadingBeforeAnswer);
    await answer({ data: rows("s", 1) });
    await waitFor(() => expect(result.current.isLoading).toBe(false));
  });

  it("pages by cursor; loadMore while a page loads or after the last page sends nothing", async () => {
    const { result } = renderHook(() => useRecordingsQuery("u1"), { wrapper: wrapper() });
    await waitFor(() => expect(net.calls).toHaveLength(1));
    await answer({ data: rows("a", 2), nextCursor: "next-1" });
    await waitFor(() => expect(result.current.hasMore).toBe(true));
    act(() => result.current.loadMore());
    act(() => result.current.loadMore());
    await waitFor(() => expect(result.current.isLoadingMore).toBe(true));
    act(() => result.current.loadMore());
    expect(net.calls.map((c) => c.query.cursor)).toEqual([undefined, "next-1"]);
    await answer({ data: rows("b", 1), nextCursor: null });
    await waitFor(() => expect(result.current.hasMore).toBe(false));
    act(() => result.current.loadMore());
    expect(net.calls).toHaveLength(2);
    expect(result.current.recordings.map((r) => r.id)).toEqual(["a0", "b0", "a1"]);
    expect(cache.rows.map((r) => r.id)).toEqual(["a0", "a1", "b0"]);
  });

  it.each([
    ["no user id", null, true],
    ["remote off", "u1", false],
  ] as const)("sends nothing with %s, and still shows the cached list", async (_, user, remote) => {
    cache.rows = rows("c", 2);
    const { result } = renderHook(() => useRecordingsQuery(user, { enableRemote: remote }), {
      wrapper: wrapper(),
    });
    await waitFor(() => expect(result.current.recordings).toHaveLength(2));
    expect(net.calls).toEqual([]);
    expect(result.current.isLoading).toBe(false);
  });

  it("a failed first page keeps the cached list and says why; in-place edits change nothing before a page", async () => {
    cache.rows = rows("c", 2);
    const { result } = renderHook(() => useRecordingsQuery("u1"), { wrapper: wrapper() });
    await waitFor(() => expect(result.current.recordings).toHaveLength(2));
    act(() => result.current.updateRecordingTitle("c0", "Renamed"));
    expect(result.current.recordings[0]!.title).toBeUndefined();
    await act(async () =>
      net.calls[0]!.reject(new Error("GET /api/v1/recordings failed with status 500")),
    );
    await waitFor(() =>
      expect(result.current.error).toBe("GET /api/v1/recordings failed with status 500"),
    );
    expect(result.current.recordings).toHaveLength(2);
  });

  it("edits the loaded pages in place", async () => {
    const { result } = renderHook(() => useRecordingsQuery("u1"), { wrapper: wrapper() });
    await waitFor(() => expect(net.calls).toHaveLength(1));
    await answer({ data: rows("a", 3) });
    await waitFor(() => expect(result.current.recordings).toHaveLength(3));
    act(() => {
      result.current.removeRecording("a1");
      result.current.updateRecordingTitle("a0", "New title");
      result.current.updateRecordingTags("a2", [{ id: "t", name: "Work" }]);
    });
    expect(result.current.recordings.map((r) => [r.id, r.title, r.tags?.[0]?.name])).toEqual([
      ["a0", "New title", undefined],
      ["a2", undefined, "Work"],
    ]);
  });
});
