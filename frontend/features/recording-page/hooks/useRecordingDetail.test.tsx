import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, configure, renderHook, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { fakeBackend } from "../../../testing/fake-backend";
import { AuthContext, type AuthContextValue } from "../../auth";
import { DETAIL_POLL_LIMIT_MS, useRecordingDetail } from "./useRecordingDetail";

// Shared machines run many suites at once; a second is too little to wait.
configure({ asyncUtilTimeout: 5_000 });
vi.mock("../../../shared/api/requester", async () => ({
  networkRequester: (await import("../../../testing/fake-backend")).fakeBackend.requester,
}));

const disk = vi.hoisted(() => ({
  copies: new Map<string, unknown>(),
  failWrites: false,
}));
vi.mock("../../../shared/local-cache/local-cache", () => ({
  loadCachedRecordingDetail: async (id: string) => disk.copies.get(id) ?? null,
  saveCachedRecordingDetail: async (id: string, details: unknown) => {
    if (disk.failWrites) throw new Error("database is locked");
    disk.copies.set(id, details);
  },
  deleteCachedRecordingDetail: async (id: string) => void disk.copies.delete(id),
}));

const auth = { user: { uid: "u1" } } as unknown as AuthContextValue;

function mount(
  id: string | null,
  queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } }),
) {
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={queryClient}>
      <AuthContext.Provider value={auth}>{children}</AuthContext.Provider>
    </QueryClientProvider>
  );
  return { queryClient, ...renderHook(() => useRecordingDetail(id), { wrapper }) };
}

const details = (id: string, fields: Record<string, unknown> = {}) => ({
  recording: { id, title: "Weekly" },
  summarizations: {
    s1: { summarizationId: "s1", processingStatus: "completed", summary: "Old" },
    s2: {
      summarizationId: "s2",
      processingStatus: "completed",
      v2: { summary: { markdown: "v2" } },
    },
  },
  ...fields,
});

const org = (role: string | null) => ({
  organization: role ? { id: "org/1", name: "Acme", role } : null,
  members: [],
  invites: [],
});

beforeEach(() => {
  fakeBackend.reset();
  localStorage.clear();
  disk.copies.clear();
  disk.failWrites = false;
  vi.spyOn(console, "warn").mockImplementation(() => undefined);
  vi.spyOn(console, "error").mockImplementation(() => undefined);
});

afterEach(() => {
  vi.useRealTimers();
});

describe("useRecordingDetail: where it reads", () => {
  it.each([
    ["an owner", org("owner"), "/api/v1/organization/org%2F1/recordings/rec%2F1%3Fx"],
    ["an admin", org("admin"), "/api/v1/organization/org%2F1/recordings/rec%2F1%3Fx"],
    ["a member", org("member"), "/api/v1/recordings/rec%2F1%3Fx"],
    ["no organisation", org(null), "/api/v1/recordings/rec%2F1%3Fx"],
    ["a failed organisation read", { status: 500 }, "/api/v1/recordings/rec%2F1%3Fx"],
  ])("%s reads %s", async (_who, orgAnswer, path) => {
    fakeBackend.on(
      "GET /api/v1/organization/current",
      "status" in orgAnswer ? { status: 500 } : { body: orgAnswer },
    );
    fakeBackend.on(`GET ${path}`, { body: details("rec/1?x") });
    const { result } = mount("rec/1?x");
    await waitFor(() => expect(result.current.data).toBeDefined());
    const reads = fakeBackend.requests.filter((r) => r.path.includes("recordings"));
    expect(reads.map((r) => [r.path, r.query.get("include")])).toEqual([[path, "all"]]);
  });
});

describe("useRecordingDetail: without the server", () => {
  beforeEach(() => fakeBackend.on("GET /api/v1/organization/current", { body: org(null) }));

  it("shows the local copy and a sync error when the network is down", async () => {
    disk.copies.set("r1", details("r1"));
    fakeBackend.on("GET /api/v1/recordings/r1", "drop");
    const { result } = mount("r1");
    await waitFor(() => expect(result.current.syncError).not.toBeNull());
    expect(result.current.data).toEqual(details("r1"));
    expect(result.current.error).toBeNull();
    expect(result.current.syncError?.status).toBe(0);
  });

  it("reports an error with the server's text when there is no local copy", async () => {
    fakeBackend.on("GET /api/v1/recordings/r1", { status: 403, body: { error: "Not yours" } });
    const { result } = mount("r1");
    await waitFor(() => expect(result.current.error).not.toBeNull());
    expect(result.current.error).toEqual({ message: "Not yours", status: 403 });
    expect(result.current.syncError).toBeNull();
    expect(result.current.data).toBeUndefined();
  });

  it("still answers with the server's copy when the local write fails", async () => {
    disk.failWrites = true;
    fakeBackend.on("GET /api/v1/recordings/r1", { body: details("r1") });
    const { result } = mount("r1");
    await waitFor(() => expect(result.current.data).toEqual(details("r1")));
    expect(result.current.error).toBeNull();
    expect(result.current.syncError).toBeNull();
  });
});

describe("useRecordingDetail: polling", () => {
  it("polls every 6 s while processing, stops after 600 s, and a refetch starts it again", async () => {
    vi.useFakeTimers();
    fakeBackend.on("GET /api/v1/organization/current", { body: org(null) });
    fakeBackend.on("GET /api/v1/recordings/r1", {
      body: details("r1", {
        summarizations: {},
        transcription: { processingStatus: "processing" },
      }),
    });
    const { result } = mount("r1");
    await vi.advanceTimersByTimeAsync(100);
    expect(result.current.isPolling).toBe(true);
    const reads = () => fakeBackend.count("GET /api/v1/recordings/r1");
    expect(reads()).toBe(1);

    await vi.advanceTimersByTimeAsync(60_000);
    expect(reads()).toBe(11);
    await vi.advanceTimersByTimeAsync(DETAIL_POLL_LIMIT_MS);
    const atLimit = reads();
    expect(atLimit).toBeGreaterThanOrEqual(100);
    expect(atLimit).toBeLessThanOrEqual(102);
    await vi.advanceTimersByTimeAsync(120_000);
    expect(reads()).toBe(atLimit);

    await act(async () => void (await result.current.refetch()));
    await vi.advanceTimersByTimeAsync(12_000);
    expect(reads()).toBe(atLimit + 3);
  });
});

describe("useRecordingDetail: edits in place", () => {
  beforeEach(() => {
    fakeBackend.on("GET /api/v1/organization/current", { body: org(null) });
    fakeBackend.on("GET /api/v1/recordings/r1", { body: details("r1") });
  });

  it("writes a summary into v2 only where v2 has one, and never creates v2", async () => {
    const { result } = mount("r1");
    await waitFor(() => expect(result.current.data).toBeDefined());
    act(() => {
      result.current.updateSummaryMarkdown("s1", "New one");
      result.current.updateSummaryMarkdown("s2", "New two");
      result.current.updateSummaryMarkdown("missing", "Nothing");
    });
    await waitFor(() =>
      expect((result.current.data?.recording as { title: string }).title).toBe("Weekly"),
    );
    await waitFor(() => expect(JSON.stringify(result.current.data)).toContain("New two"));
    const versions = result.current.data?.summarizations as Record<string, Record<string, unknown>>;
    expect(versions.s1).toEqual({
      summarizationId: "s1",
      processingStatus: "completed",
      summary: { markdown: "New one" },
    });
    expect(versions.s2?.v2).toEqual({ summary: { markdown: "New two" } });
    expect(Object.keys(versions)).toEqual(["s1", "s2"]);
    await waitFor(() =>
      expect((disk.copies.get("r1") as typeof result.current.data)?.summarizations).toEqual(
        versions,
      ),
    );
  });

  it("changes tags and title, and leaves an empty cache alone", async () => {
    const { result, queryClient } = mount("r1");
    await waitFor(() => expect(result.current.data).toBeDefined());
    const invalidate = vi.spyOn(queryClient, "invalidateQueries");
    act(() => {
      result.current.updateTags([{ id: "t", name: "Sales" }]);
      result.current.updateRecordingTitle("Renamed");
    });
    await waitFor(() => expect(result.current.data?.tags).toEqual([{ id: "t", name: "Sales" }]));
    expect((result.current.data?.recording as { title: string }).title).toBe("Renamed");
    expect(invalidate).toHaveBeenCalledWith({ queryKey: ["recordings"] });

    const other = mount("r2", queryClient);
    act(() => other.result.current.updateRecordingTitle("Ghost"));
    expect(queryClient.getQueryData(["recordingDetail", "r2"])).toBeUndefined();
  });

  it("deleteFromCache removes the local copy, then the cached entry", async () => {
    const { result, queryClient } = mount("r1");
    await waitFor(() => expect(disk.copies.has("r1")).toBe(true));
    await act(() => result.current.deleteFromCache());
    expect(disk.copies.has("r1")).toBe(false);
    expect(queryClient.getQueryData(["recordingDetail", "r1"])).toBeUndefined();
  });
});
