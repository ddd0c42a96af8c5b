import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, renderHook, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import type { Recording, RecordingPage } from "../../../shared/types/recording";
import { useOrgRecordingsQuery } from "./useOrgRecordingsQuery";
import { useRecordingsQuery } from "./useRecordingsQuery";

const net = vi.hoisted(() => ({
  calls: [] as {
    path: string;
    query: Record<string, unknown>;
    resolve(page: unknown): void;
    reject(e: unknown): void;
  }[],
}));
const cache = vi.hoisted(() => ({
  rows: [] as Recording[],
  read: null as null | Promise<Recording[]>,
}));

vi.mock("../../../shared/api/requester", () => ({
  networkRequester: {
    get: (path: string, options: { query: Record<string, unknown> }) =>
      new Promise((resolve, reject) =>
        net.calls.push({
          path,
          query: options.query,
          resolve: (page) => resolve({ data: page }),
          reject,
        }),
      ),
  },
}));
vi.mock("../../../shared/local-cache/local-cache", () => ({
  loadCachedRecordings: () => cache.read ?? Promise.resolve(cache.rows),
  replaceCachedRecordings: async (rows: Recording[]) => void (cache.rows = rows),
  appendCachedRecordings: async (rows: Recording[]) => void cache.rows.push(...rows),
  clearCachedRecordings: async () => undefined,
}));

const rows = (prefix: string, n: number): Recording[] =>
  Array.from({ length: n }, (_, i) => ({
    id: `${prefix}${i}`,
    hasSummarization: false,
    recordingAt: new Date(Date.UTC(2025, 0, 1) - i * 60_000).toISOString(),
  }));

function wrapper() {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  return ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={client}>{children}</QueryClientProvider>
  );
}

const answer = async (page: RecordingPage) => act(async () => net.calls.at(-1)!.resolve(page));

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

describe("useOrgRecordingsQuery", () => {
  it("asks with the filters, counts from page 1, and its own edits patch its pages", async () => {
    const filters = { tagIds: ["t1", "t2"], tagMode: "AND" as const, startDate: "2025-01-01" };
    const { result } = renderHook(() => useOrgRecordingsQuery("org 1", filters), {
      wrapper: wrapper(),
    });
    await waitFor(() => expect(net.calls).toHaveLength(1));
    expect(net.calls[0]).toMatchObject({
      path: "/api/v1/organization/org%201/recordings",
      query: { limit: 250, tagIds: "t1,t2", tagMode: "AND", startDate: "2025-01-01" },
    });
    await answer({ data: rows("o", 3), nextCursor: null, totalCount: 42 });
    await waitFor(() => expect(result.current.totalCount).toBe(42));
    await act(async () => {
      result.current.removeRecording("o1");
      result.current.updateRecordingTitle("o2", "Renamed");
    });
    await waitFor(() =>
      expect(result.current.recordings.map((r) => [r.id, r.title])).toEqual([
        ["o0", undefined],
        ["o2", "Renamed"],
      ]),
    );
  });

  it("sends nothing without an organisation", async () => {
    const { result } = renderHook(() => useOrgRecordingsQuery(null, {}), { wrapper: wrapper() });
    await act(async () => undefined);
    expect(net.calls).toEqual([]);
    expect(result.current.recordings).toEqual([]);
  });
});
