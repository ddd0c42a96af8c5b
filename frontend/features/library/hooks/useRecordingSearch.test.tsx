import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useRecordingSearch } from "./useRecordingSearch";

const net = vi.hoisted(() => ({ queries: [] as Record<string, unknown>[] }));
vi.mock("../../../shared/api/requester", () => ({
  networkRequester: {
    get: async (_path: string, options: { query: Record<string, unknown> }) => {
      net.queries.push(options.query);
      return { data: { data: { recordings: [{ id: `hit-${String(options.query.q)}` }] } } };
    },
  },
}));

const client = () => new QueryClient({ defaultOptions: { queries: { retry: false } } });
const wrap = (c: QueryClient) =>
  function Wrapper({ children }: { children: ReactNode }) {
    return <QueryClientProvider client={c}>{children}</QueryClientProvider>;
  };

beforeEach(() => {
  vi.useFakeTimers();
  net.queries = [];
});
afterEach(() => vi.useRealTimers());

const tick = (ms: number) => act(async () => void (await vi.advanceTimersByTimeAsync(ms)));

describe("useRecordingSearch", () => {
  it("typing a word letter by letter sends one request, 250 ms after the last letter", async () => {
    const { result, rerender } = renderHook(({ q }) => useRecordingSearch("u1", q), {
      initialProps: { q: "" },
      wrapper: wrap(client()),
    });
    for (const q of ["p", "pl", "pla", "plan"]) {
      rerender({ q });
      expect(result.current.isLoading).toBe(true);
      await tick(200);
    }
    expect(net.queries).toEqual([]);
    await tick(60);
    expect(net.queries).toEqual([
      { q: "plan", searchType: "hybrid_semantic", sort: "relevance", limit: 100 },
    ]);
    await tick(0);
    expect(result.current.recordings.map((r) => r.id)).toEqual(["hit-plan"]);
    expect(result.current.hasFetched).toBe(true);
    rerender({ q: "  " });
    expect(result.current.isLoading).toBe(false);
    await tick(300);
    expect(net.queries).toHaveLength(1);
    expect(result.current.recordings).toEqual([]);
  });

  it("answers the same text within 30 seconds from the cache", async () => {
    const shared = client();
    const first = renderHook(() => useRecordingSearch("u1", "budget"), { wrapper: wrap(shared) });
    await tick(300);
    first.unmount();
    const again = renderHook(() => useRecordingSearch("u1", " budget "), { wrapper: wrap(shared) });
    await tick(300);
    expect(again.result.current.recordings.map((r) => r.id)).toEqual(["hit-budget"]);
    expect(net.queries).toHaveLength(1);
  });

  it.each([
    ["without a user", null, true],
    ["when disabled", "u1", false],
  ] as const)("sends nothing %s", async (_, user, enabled) => {
    const { result } = renderHook(() => useRecordingSearch(user, "plan", enabled), {
      wrapper: wrap(client()),
    });
    await tick(300);
    expect(net.queries).toEqual([]);
    expect(result.current.recordings).toEqual([]);
    expect(result.current.isLoading).toBe(false);
  });
});
