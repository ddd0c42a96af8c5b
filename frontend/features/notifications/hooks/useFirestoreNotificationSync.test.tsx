import { QueryClient, QueryClientProvider, type InfiniteData } from "@tanstack/react-query";
import { act, renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { AuthContext, type AuthContextValue } from "../../auth";
import type { LocalRecordingCache } from "../lib/apply-server-notification";
import type {
  NotificationObserver,
  NotificationSource,
  ServerNotification,
} from "../lib/notification-source";
import { useFirestoreNotificationSync } from "./useFirestoreNotificationSync";

/** A notification collection per user, with the subscriptions open on it. */
function fakeSource() {
  const open = new Map<string, NotificationObserver>();
  const subscribed: string[] = [];
  const source: NotificationSource = {
    subscribe(uid, observer) {
      subscribed.push(uid);
      open.set(uid, observer);
      return () => open.delete(uid);
    },
  };
  return {
    source,
    open,
    subscribed,
    report: (uid: string, notifications: ServerNotification[]) =>
      act(() => open.get(uid)?.next(notifications)),
    fail: (uid: string, error: unknown) => act(() => open.get(uid)?.error(error)),
  };
}

type Page = { data: Array<{ id: string; hasSummarization: boolean }>; nextCursor: string | null };

const page = (...ids: string[]): Page => ({
  data: ids.map((id) => ({ id, hasSummarization: false })),
  nextCursor: null,
});

let queryClient: QueryClient;
let notifications: ReturnType<typeof fakeSource>;
let cache: LocalRecordingCache & { deleted: string[] };

function mount(uid: string | null) {
  const auth = (id: string | null) =>
    ({ user: id ? { uid: id } : null }) as unknown as AuthContextValue;
  let current = uid;
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={queryClient}>
      <AuthContext.Provider value={auth(current)}>{children}</AuthContext.Provider>
    </QueryClientProvider>
  );
  const view = renderHook(() => useFirestoreNotificationSync(notifications.source, cache), {
    wrapper,
  });
  return {
    ...view,
    signInAs(next: string | null) {
      current = next;
      view.rerender();
    },
  };
}

const invalidated = (key: readonly unknown[]) =>
  queryClient.getQueryState(key)?.isInvalidated ?? null;
const listIds = () =>
  queryClient
    .getQueryData<InfiniteData<Page>>(["recordings", "infinite"])
    ?.pages.map((p) => p.data.map((r) => r.id));

beforeEach(() => {
  queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  queryClient.setQueryData<InfiniteData<Page>>(["recordings", "infinite"], {
    pages: [page("r1", "r2"), page("r3", "r2")],
    pageParams: [null, "c1"],
  });
  queryClient.setQueryData(["recordingDetail", "r2"], { id: "r2" });
  queryClient.setQueryData(["recordingDetail", "r3"], { id: "r3" });
  notifications = fakeSource();
  const deleted: string[] = [];
  cache = {
    deleted,
    deleteCachedRecording: vi.fn(async (id: string) => void deleted.push(`list ${id}`)),
    deleteCachedRecordingDetail: vi.fn(async (id: string) => void deleted.push(`detail ${id}`)),
  };
  vi.spyOn(console, "info").mockImplementation(() => undefined);
});

afterEach(() => queryClient.clear());

describe("notifications after the first report", () => {
  it.each<
    [string, ServerNotification[], Record<string, boolean | null>, string[][] | undefined, string[]]
  >([
    [
      "empty: nothing happens",
      [],
      { list: false, r2: false, r3: false },
      [
        ["r1", "r2"],
        ["r3", "r2"],
      ],
      [],
    ],
    [
      "r2 deleted: gone from every page, its detail removed, both local caches purged",
      [{ type: "recording_deleted", status: "deleted", recordingId: "r2" }],
      { list: true, r2: null, r3: false },
      [["r1"], ["r3"]],
      ["list r2", "detail r2"],
    ],
    [
      "r2 changed: its detail refetches",
      [{ type: "summary_ready", status: "completed", recordingId: "r2" }],
      { list: true, r2: true, r3: false },
      [
        ["r1", "r2"],
        ["r3", "r2"],
      ],
      [],
    ],
    [
      "no recording named: every detail refetches",
      [{ type: "bulk", status: "updated" }],
      { list: true, r2: true, r3: true },
      [
        ["r1", "r2"],
        ["r3", "r2"],
      ],
      [],
    ],
  ])("%s", async (_case, report, expected, pages, deleted) => {
    mount("ann");
    notifications.report("ann", [{ type: "old", status: "deleted", recordingId: "r3" }]);
    notifications.report("ann", report);
    await act(async () => undefined);
    expect({
      list: invalidated(["recordings", "infinite"]),
      r2: invalidated(["recordingDetail", "r2"]),
      r3: invalidated(["recordingDetail", "r3"]),
    }).toEqual(expected);
    expect(listIds()).toEqual(pages);
    expect(cache.deleted).toEqual(deleted);
  });
});

describe("subscriptions", () => {
  it("signing in with old notifications changes nothing until a new one arrives", () => {
    mount("ann");
    expect(notifications.subscribed).toEqual(["ann"]);
    notifications.report("ann", [{ type: "t", status: "deleted", recordingId: "r2" }]);
    expect(invalidated(["recordings", "infinite"])).toBe(false);
    expect(listIds()).toEqual([
      ["r1", "r2"],
      ["r3", "r2"],
    ]);
  });

  it("another user: the old subscription ends, the new one skips its first report too", () => {
    const view = mount("ann");
    notifications.report("ann", []);
    view.signInAs("bob");
    expect(notifications.subscribed).toEqual(["ann", "bob"]);
    expect([...notifications.open.keys()]).toEqual(["bob"]);
    notifications.report("bob", [{ type: "t", status: "completed", recordingId: "r2" }]);
    expect(invalidated(["recordingDetail", "r2"])).toBe(false);
    notifications.report("bob", [{ type: "t", status: "completed", recordingId: "r2" }]);
    expect(invalidated(["recordingDetail", "r2"])).toBe(true);
  });

  it("no subscription without a user; sign-out and unmount end it", () => {
    const view = mount(null);
    expect(notifications.subscribed).toEqual([]);
    view.signInAs("ann");
    expect(notifications.open.size).toBe(1);
    view.signInAs(null);
    expect(notifications.open.size).toBe(0);
    view.signInAs("ann");
    view.unmount();
    expect(notifications.open.size).toBe(0);
  });
});

describe("failures", () => {
  it("a listener error is logged and the subscription is not renewed", () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => undefined);
    mount("ann");
    notifications.fail("ann", new Error("permission-denied"));
    expect(error).toHaveBeenCalledWith(
      "[useFirestoreNotificationSync] Listener error:",
      expect.any(Error),
    );
    expect(notifications.subscribed).toEqual(["ann"]);
  });

  it("local cache failures are logged, and the other caches are still cleaned", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => undefined);
    vi.mocked(cache.deleteCachedRecording).mockRejectedValue(new Error("disk full"));
    vi.mocked(cache.deleteCachedRecordingDetail).mockRejectedValue(new Error("disk full"));
    mount("ann");
    notifications.report("ann", []);
    notifications.report("ann", [{ type: "t", status: "deleted", recordingId: "r2" }]);
    await act(async () => undefined);
    expect(error).toHaveBeenCalledWith(
      "[useFirestoreNotificationSync] Failed to remove recording from local cache:",
      expect.any(Error),
    );
    expect(error).toHaveBeenCalledWith(
      "[useFirestoreNotificationSync] Failed to remove recording detail from local cache:",
      expect.any(Error),
    );
    expect(listIds()).toEqual([["r1"], ["r3"]]);
    expect(queryClient.getQueryState(["recordingDetail", "r2"])).toBeUndefined();
  });
});
