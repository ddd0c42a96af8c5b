import { type InfiniteData, QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import type { CalendarEvent } from "../../../shared/local-cache/calendar-event";
import { recordingDetailQueryKeys, recordingsQueryKeys } from "../../../shared/query/query-keys";
import type { RecordingPage } from "../../../shared/types/recording";
import { useCalendarEventLink } from "./useCalendarEventLink";

const net = vi.hoisted(() => ({
  puts: [] as [string, unknown][],
  gets: [] as Record<string, unknown>[],
  put: null as null | { resolve(): void; reject(e: unknown): void },
}));
vi.mock("../../../shared/lib/toasts", () => ({ toastError: vi.fn(), toastSuccess: vi.fn() }));
vi.mock("../../../shared/api/requester", () => ({
  networkRequester: {
    put: (path: string, options: { body: unknown }) => {
      net.puts.push([path, options.body]);
      return new Promise<void>((resolve, reject) => (net.put = { resolve, reject }));
    },
    get: async (_path: string, options: { query: Record<string, unknown> }) => {
      net.gets.push(options.query);
      return {
        data: {
          events: [
            { id: "late", startTime: "2025-03-01T11:00:00Z" },
            { id: "early", start_time: "2025-03-01T08:00:00Z" },
          ],
        },
      };
    },
  },
}));

const event = (id: string) => ({ id, summary: id }) as CalendarEvent;

function setup() {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  client.setQueryData(recordingDetailQueryKeys.detail("r1"), {
    recording: { id: "r1", calendarEventId: "old" },
    calendarEvent: event("old"),
  });
  client.setQueryData<InfiniteData<RecordingPage>>(recordingsQueryKeys.infinite, {
    pages: [{ data: [{ id: "r1", hasSummarization: false, calendarEventId: "old" }] }],
    pageParams: [null],
  });
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={client}>{children}</QueryClientProvider>
  );
  const { result } = renderHook(
    () => useCalendarEventLink("r1", "2025-03-01T10:00:00Z", { isOrgAdmin: true, orgId: "o1" }),
    { wrapper },
  );
  const views = () => ({
    detail: client.getQueryData<{ calendarEvent: CalendarEvent | null }>(
      recordingDetailQueryKeys.detail("r1"),
    )?.calendarEvent?.id,
    list: client.getQueryData<InfiniteData<RecordingPage>>(recordingsQueryKeys.infinite)?.pages[0]
      ?.data[0]?.calendarEventId,
  });
  return { result, views };
}

beforeEach(() => {
  net.puts = [];
  net.gets = [];
});

describe("useCalendarEventLink", () => {
  it.each([
    { name: "linking a chosen event", id: "new", selected: event("new"), shown: "new" },
    { name: "unlinking", id: null, selected: undefined, shown: undefined },
  ])("$name shows at once and comes back when the server refuses", async (c) => {
    const { result, views } = setup();
    let done!: Promise<void>;
    act(() => {
      done = result.current.updateCalendarEventLink(c.id, { selectedEvent: c.selected });
    });
    expect(views()).toEqual({ detail: c.shown, list: c.id });
    expect(net.puts).toEqual([
      ["/api/v1/organization/o1/recordings/r1", { calendar_event_id: c.id }],
    ]);
    await act(async () => {
      net.put!.reject(new Error(""));
      await done.catch(() => undefined);
    });
    expect(views()).toEqual({ detail: "old", list: "old" });
    expect(result.current.error).toBe("Failed to update calendar event link. Please try again.");
    expect(result.current.isUpdating).toBe(false);
  });

  it("asks for three hours either side and sorts by start", async () => {
    const { result } = setup();
    const events = await result.current.fetchEventsAroundRecordingDate();
    expect(net.gets).toEqual([
      {
        from: "2025-03-01T07:00:00.000Z",
        to: "2025-03-01T13:00:00.000Z",
        includeAll: "true",
        provider: "all",
      },
    ]);
    expect(events.map((e) => e.id)).toEqual(["early", "late"]);
  });
});
