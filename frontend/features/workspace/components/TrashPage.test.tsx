import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { MemoryRouter } from "react-router";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { recordingsQueryKeys } from "../../../shared/query/query-keys";
import { formatTrashDuration } from "../lib/trash-format";
import { TrashPage } from "./TrashPage";

// Emptying deletes every item one request at a time: slow on a loaded machine.
const LOADED = { timeout: 10_000 };

// A backend with a bin in memory behind the real requester; failures are scripted per route.
const backend = vi.hoisted(() => ({
  bin: [] as Record<string, unknown>[],
  calls: [] as string[],
  fail: new Set<string>(),
}));
vi.mock("../../../shared/api/requester", async () => {
  const { NetworkRequester } = await import("../../../shared/api/network-requester");
  const json = (status: number, body: unknown) =>
    new Response(JSON.stringify(body), { status, headers: { "content-type": "application/json" } });
  return {
    networkRequester: new NetworkRequester({
      baseUrl: "https://api.murvel.test",
      identity: { hasUser: () => false, getIdToken: async () => "" },
      track: () => undefined,
      transport: async (url, init) => {
        const { pathname, search } = new URL(url);
        const call = `${init.method} ${pathname}${search}`;
        backend.calls.push(call);
        const route = `${init.method} ${pathname}`;
        if (backend.fail.has(route)) return json(500, { error: "boom" });
        if (init.method === "GET") {
          const limit = Number(new URL(url).searchParams.get("limit"));
          return json(200, { items: backend.bin.slice(0, limit), total: backend.bin.length });
        }
        if (route === "DELETE /api/v1/recycle-bin") {
          const deleted_count = backend.bin.length;
          backend.bin = [];
          return json(200, { deleted_count });
        }
        const restored = /recordings\/([^/]+)\/restore$/.exec(pathname);
        if (restored) {
          backend.bin = backend.bin.filter((item) => item.original_id !== restored[1]);
          return json(200, { id: restored[1] });
        }
        const id = decodeURIComponent(pathname.split("/").pop()!);
        backend.bin = backend.bin.filter((item) => item.id !== id);
        return new Response("", { status: 204 });
      },
    }),
  };
});
const toasts = vi.hoisted(() => ({ success: vi.fn(), error: vi.fn() }));
vi.mock("../../../shared/lib/toasts", () => ({
  toastSuccess: toasts.success,
  toastError: toasts.error,
}));

const entry = (n: number, extra: Record<string, unknown> = {}) => ({
  id: `bin-${n}`,
  original_id: `rec-${n}`,
  name: `Meeting ${n}`,
  deleted_at: "2025-03-04T12:00:00Z",
  days_remaining: 30 - n,
  ...extra,
});

function renderPage() {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  void client.prefetchQuery({ queryKey: recordingsQueryKeys.all, queryFn: async () => [] });
  render(
    <QueryClientProvider client={client}>
      <MemoryRouter>
        <TrashPage />
      </MemoryRouter>
    </QueryClientProvider>,
  );
  return { client };
}

beforeEach(() => {
  backend.bin = [];
  backend.calls = [];
  backend.fail.clear();
  toasts.success.mockReset();
  toasts.error.mockReset();
  vi.spyOn(console, "error").mockImplementation(() => undefined);
});

describe("TrashPage", () => {
  it("lists the first 20 of 25, reads 25 items, and emptying removes them all", async () => {
    backend.bin = Array.from({ length: 25 }, (_, n) => entry(n));
    renderPage();
    expect(await screen.findByText("25 items", {}, LOADED)).toBeInTheDocument();
    expect(screen.getAllByRole("listitem")).toHaveLength(20);
    expect(backend.calls[0]).toBe("GET /api/v1/recycle-bin?page=1&limit=20");
    fireEvent.click(screen.getByRole("button", { name: "Empty Trash" }));
    const dialog = screen.getByRole("alertdialog", { name: "Empty Trash" });
    expect(dialog).toHaveTextContent("This will permanently delete all 25 items in your trash.");
    fireEvent.click(within(dialog).getByRole("button", { name: "Empty Trash" }));
    expect(await screen.findByText("Trash is empty", {}, LOADED)).toBeInTheDocument();
    expect(backend.bin).toHaveLength(0);
    expect(screen.queryByRole("dialog")).toBeNull();
  }, 20_000);

  it.each<[Record<string, unknown>, string]>([
    [{ duration: 65 }, "Deleted Mar 4, 2025 • 1:05 • 29 days left"],
    [{}, "Deleted Mar 4, 2025 • 29 days left"],
    [{ name: "", duration: 0 }, "Deleted Mar 4, 2025 • 0:00 • 29 days left"],
  ])("shows an entry %j as %s", async (extra, line) => {
    backend.bin = [entry(1, extra)];
    renderPage();
    expect(await screen.findByText(line)).toBeInTheDocument();
    if (extra.name === "") expect(screen.getByText("Untitled Recording")).toBeInTheDocument();
  });

  it("restores by the recording's own id and marks the library stale", async () => {
    backend.bin = [entry(1), entry(2)];
    const { client } = renderPage();
    await screen.findByText("Meeting 1");
    const libraryStale = () => client.getQueryState(recordingsQueryKeys.all)?.isInvalidated;
    await waitFor(() => expect(client.getQueryData(recordingsQueryKeys.all)).toEqual([]));
    expect(libraryStale()).toBe(false);
    fireEvent.click(screen.getAllByRole("button", { name: "Restore" })[0]!);
    await waitFor(() => expect(toasts.success).toHaveBeenCalledWith("Recording restored"));
    expect(backend.calls).toContain("POST /api/v1/recycle-bin/recordings/rec-1/restore");
    expect(libraryStale()).toBe(true);
    expect(screen.queryByText("Meeting 1")).toBeNull();
    expect(screen.getByText("1 items")).toBeInTheDocument();
  });

  it.each([
    ["restore", "POST /api/v1/recycle-bin/recordings/rec-1/restore", "Failed to restore recording"],
    ["delete", "DELETE /api/v1/recycle-bin/bin-1", "Failed to delete recording"],
  ])("a failed %s brings the row back and says so", async (action, route, message) => {
    backend.bin = [entry(1)];
    backend.fail.add(route);
    renderPage();
    await screen.findByText("Meeting 1");
    if (action === "restore") {
      fireEvent.click(screen.getByRole("button", { name: "Restore" }));
    } else {
      fireEvent.click(screen.getByRole("button", { name: "Delete permanently" }));
      const dialog = screen.getByRole("alertdialog", { name: "Delete Permanently" });
      expect(dialog).toHaveTextContent(
        'Are you sure you want to permanently delete "Meeting 1"? This recording will be gone forever.',
      );
      fireEvent.click(within(dialog).getByRole("button", { name: "Delete Forever" }));
    }
    await waitFor(() => expect(toasts.error).toHaveBeenCalledWith(message));
    expect(screen.getByText("Meeting 1")).toBeInTheDocument();
    expect(screen.getByText("1 items")).toBeInTheDocument();
    if (action === "delete") expect(screen.getByRole("alertdialog")).toBeInTheDocument();
  });

  it("a failed emptying keeps the dialog open with a toast; the backdrop closes it", async () => {
    backend.bin = [entry(1)];
    backend.fail.add("DELETE /api/v1/recycle-bin");
    renderPage();
    await screen.findByText("Meeting 1");
    fireEvent.click(screen.getByRole("button", { name: "Empty Trash" }));
    fireEvent.click(
      within(screen.getByRole("alertdialog")).getByRole("button", { name: "Empty Trash" }),
    );
    await waitFor(() => expect(toasts.error).toHaveBeenCalledWith("Failed to empty trash"));
    expect(screen.getByRole("alertdialog")).toBeInTheDocument();
    fireEvent.click(screen.getByTestId("dialog-backdrop"));
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("formats durations to minutes and two-digit seconds", () => {
    expect([5, 65, 600, 3725].map(formatTrashDuration)).toEqual(["0:05", "1:05", "10:00", "62:05"]);
  });
});
