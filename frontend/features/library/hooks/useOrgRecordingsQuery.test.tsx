import { act, renderHook, waitFor } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { answer, net, rows, wrapper } from "./test-helpers";
import { useOrgRecordingsQuery } from "./useOrgRecordingsQuery";

vi.mock(
  "../../../shared/api/requester",
  async () => (await import("./test-helpers")).heldRequesterModule,
);

beforeEach(() => {
  net.calls = [];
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
