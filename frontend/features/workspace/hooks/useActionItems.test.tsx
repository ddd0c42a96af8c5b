import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, renderHook, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import type * as Analytics from "../../../shared/analytics";
import { actionItemsQueryKeys } from "../api/action-item-types";
import { useActionItems } from "./useActionItems";

// The real requester over a scripted backend: each "METHOD /path" answers its queued reply,
// else 200 with the current hierarchy.
const backend = vi.hoisted(() => ({
  calls: [] as string[],
  replies: new Map<string, { status: number; body: unknown }[]>(),
  hierarchy: { data: [] as unknown[] },
  held: new Map<string, Promise<void>>(),
}));
vi.mock("../../../shared/api/requester", async () => {
  const { NetworkRequester } = await import("../../../shared/api/network-requester");
  return {
    networkRequester: new NetworkRequester({
      baseUrl: "https://api.murvel.test",
      identity: { hasUser: () => false, getIdToken: async () => "" },
      track: () => undefined,
      transport: async (url, init) => {
        const route = `${init.method} ${new URL(url).pathname}`;
        backend.calls.push(route);
        await backend.held.get(route);
        const reply = backend.replies.get(route)?.shift() ?? {
          status: 200,
          body: backend.hierarchy,
        };
        return new Response(JSON.stringify(reply.body), { status: reply.status });
      },
    }),
  };
});
const tracked = vi.hoisted(() => vi.fn());
vi.mock("../../../shared/analytics", async (original) => ({
  ...(await original<typeof Analytics>()),
  analytics: { track: tracked },
}));

const BASE = "/api/v1/global-action-items";
const LIST = {
  data: [
    { id: "g1", subtasks: [{ id: "a", recordingId: "r1", actionType: "draft_email" }] },
    { id: "g2", subtasks: [{ id: "b" }] },
  ],
};

function setup() {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={client}>{children}</QueryClientProvider>
  );
  return { client, wrapper };
}

const subtaskIds = (client: QueryClient) =>
  (client.getQueryData(actionItemsQueryKeys.list({})) as typeof LIST).data.flatMap((group) =>
    group.subtasks.map((item) => item.id),
  );

beforeEach(() => {
  backend.calls = [];
  backend.replies.clear();
  backend.held.clear();
  backend.hierarchy = structuredClone(LIST);
  tracked.mockReset();
});

describe("useActionItems", () => {
  it("records a deletion only after the server confirms it, with the cached item's facts", async () => {
    const { client, wrapper } = setup();
    const { result } = renderHook(() => useActionItems(), { wrapper });
    await waitFor(() => expect(result.current.data).toEqual(LIST));
    backend.hierarchy = { data: [LIST.data[1]!] };
    await act(() => result.current.deleteActionItem("a"));
    expect(backend.calls).toContain(`DELETE ${BASE}/a`);
    expect(tracked).toHaveBeenCalledExactlyOnceWith("action_item_deleted", {
      action_item_id: "a",
      recording_id: "r1",
      parent_id: "g1",
      action_type: "draft_email",
      platform: "desktop",
      bulk_operation: false,
    });
    await waitFor(() => expect(subtaskIds(client)).toEqual(["b"]));
  });

  it.each([
    [
      "delete",
      `DELETE ${BASE}/a`,
      (h: ReturnType<typeof useActionItems>) => h.deleteActionItem("a"),
    ],
    [
      "completion",
      `PATCH ${BASE}/a/complete`,
      (h: ReturnType<typeof useActionItems>) => h.toggleCompletion({ id: "a", status: true }),
    ],
    [
      "update",
      `PATCH ${BASE}/a`,
      (h: ReturnType<typeof useActionItems>) =>
        h.updateActionItem({ id: "a", params: { title: "X" } }),
    ],
  ])(
    "a failed %s puts the list back, records nothing and reaches the caller",
    async (_case, route, mutate) => {
      const { client, wrapper } = setup();
      const { result } = renderHook(() => useActionItems(), { wrapper });
      await waitFor(() => expect(result.current.data).toEqual(LIST));
      backend.replies.set(route, [{ status: 500, body: { error: "boom" } }]);
      await act(() => expect(mutate(result.current)).rejects.toThrow());
      expect(client.getQueryData(actionItemsQueryKeys.list({}))).toEqual(LIST);
      expect(tracked).not.toHaveBeenCalled();
    },
  );

  it("shows a created item at once and acts on its provisional id only after the server id arrives", async () => {
    const { client, wrapper } = setup();
    const { result } = renderHook(() => useActionItems(), { wrapper });
    await waitFor(() => expect(result.current.data).toEqual(LIST));
    let release!: () => void;
    backend.held.set(`POST ${BASE}`, new Promise<void>((resolve) => (release = resolve)));
    backend.replies.set(`POST ${BASE}`, [{ status: 201, body: { data: { id: "srv-1" } } }]);
    let created!: Promise<unknown>;
    act(() => {
      created = result.current.createActionItem({ title: "New" });
    });
    await waitFor(() => expect(subtaskIds(client)[0]).toMatch(/^temp-\d+$/));
    const provisional = subtaskIds(client)[0]!;
    await act(async () => {
      await result.current.deleteActionItem(provisional);
      await result.current.toggleCompletion({ id: provisional, status: true });
      await result.current.updateActionItem({ id: provisional, params: { title: "Y" } });
    });
    expect(backend.calls.filter((call) => call.includes(provisional))).toEqual([]);
    expect(subtaskIds(client)[0]).toBe(provisional);
    expect(tracked).not.toHaveBeenCalled();
    release();
    await act(async () => {
      await created;
    });
    expect(backend.calls).toContain(`POST ${BASE}`);
  });
});
