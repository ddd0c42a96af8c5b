import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { MemoryRouter, Route, Routes } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { fakeBackend } from "../../../testing/fake-backend";
import { AuthContext, type AuthContextValue } from "../../auth";
import { SidebarProvider, TitleBarControlsProvider } from "../../chrome";
import type * as LocalCache from "../../../shared/local-cache/local-cache";
import { RecordingDetailPage } from "./RecordingDetailPage";

vi.mock("../../../shared/api/requester", async () => ({
  networkRequester: (await import("../../../testing/fake-backend")).fakeBackend.requester,
}));
vi.mock("../../../shared/local-cache/local-cache", async (importOriginal) => ({
  ...(await importOriginal<typeof LocalCache>()),
  loadCachedRecordingDetail: async () => null,
  saveCachedRecordingDetail: async () => undefined,
  deleteCachedRecordingDetail: async () => undefined,
}));

const auth = { user: { uid: "u1" } } as unknown as AuthContextValue;
// The page loads the editor and the mind maps: slow on a busy machine.
const LOAD = { timeout: 5_000 };

function show(id = "r1") {
  const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  return render(
    <QueryClientProvider client={queryClient}>
      <AuthContext.Provider value={auth}>
        <SidebarProvider>
          <TitleBarControlsProvider>
            <MemoryRouter initialEntries={[`/app/recordings/${id}`]}>
              <Routes>
                <Route path="/app" element={<p>The library</p>} />
                <Route path="/app/recordings/:recordingId" element={<RecordingDetailPage />} />
              </Routes>
            </MemoryRouter>
          </TitleBarControlsProvider>
        </SidebarProvider>
      </AuthContext.Provider>
    </QueryClientProvider>,
  );
}

beforeEach(() => {
  fakeBackend.reset();
  localStorage.clear();
  vi.spyOn(console, "warn").mockImplementation(() => undefined);
  vi.spyOn(console, "error").mockImplementation(() => undefined);
  fakeBackend.on("GET /api/v1/organization/current", { body: { organization: null } });
  fakeBackend.on("GET /api/v1/configs", { status: 500 });
});

afterEach(() => vi.useRealTimers());

describe("RecordingDetailPage failures", () => {
  it("goes back to the library when the recording does not exist", async () => {
    fakeBackend.on("GET /api/v1/settings", { body: { settings: {} } });
    fakeBackend.on("GET /api/v1/recordings/r1", {
      status: 404,
      body: { error: "Recording not found" },
    });
    show();
    expect(await screen.findByText("The library", {}, LOAD)).toBeInTheDocument();
  });

  it("names a refused recording and offers a retry", async () => {
    fakeBackend.on("GET /api/v1/settings", { body: { settings: {} } });
    fakeBackend.on("GET /api/v1/recordings/r1", { status: 403, body: { error: "Not a member" } });
    show();
    expect(await screen.findByText("Access denied", {}, LOAD)).toBeInTheDocument();
    expect(screen.getByText("Not a member")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Retry" }));
    await waitFor(() => expect(fakeBackend.count("GET /api/v1/recordings/r1")).toBe(2), LOAD);
  });
});

describe("RecordingDetailPage generation", () => {
  it("waits for a started transcription at most 60 s, asking the server every 5 s", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    fakeBackend.on("GET /api/v1/settings", { body: { settings: { autoTranscription: false } } });
    fakeBackend.on("GET /api/v1/recordings/r1", {
      body: { recording: { id: "r1", title: "Call", createdAt: "2020-01-01T00:00:00Z" } },
    });
    fakeBackend.on("POST /api/v1/transcriptions/r1/transcribe-with-settings", { body: {} });
    show();
    fireEvent.click(await screen.findByRole("button", { name: /Generate Summary/ }, LOAD));
    fireEvent.click(await screen.findByRole("button", { name: "Summarize" }, LOAD));
    expect(
      await screen.findByText("Summarizing Your Recording Into Notes", {}, LOAD),
    ).toBeInTheDocument();
    await waitFor(() =>
      expect(fakeBackend.requests.at(-1)?.body).toEqual({
        themeId: "auto_detect",
        modelId: "gemini3FlashPreview",
        language: "en",
      }),
    );
    const reads = fakeBackend.count("GET /api/v1/recordings/r1");
    await act(() => vi.advanceTimersByTimeAsync(30_000));
    expect(fakeBackend.count("GET /api/v1/recordings/r1")).toBeGreaterThanOrEqual(reads + 5);
    expect(screen.getByText("Summarizing Your Recording Into Notes")).toBeInTheDocument();
    await act(() => vi.advanceTimersByTimeAsync(31_000));
    expect(await screen.findByText("Auto Summarize Is Off")).toBeInTheDocument();
  });
});

describe("RecordingDetailPage actions tab", () => {
  const item = (id: string, title: string, createdAt: string) => ({
    id,
    title,
    createdAt,
    actionType: "create_reminder",
    status: "TODO",
    metadata: { payload: { reminder: { title } } },
  });

  it("lists a daily-highlights recording's actions of its whole UTC day", async () => {
    const id = "daily-highlights-2024-03-04";
    fakeBackend.on("GET /api/v1/settings", { body: { settings: {} } });
    fakeBackend.on(`GET /api/v1/recordings/${id}`, {
      body: {
        recording: { id, title: "Your day", recordingAt: "2024-03-04T10:00:00Z" },
        summarizations: {
          s1: {
            summarizationId: "s1",
            processingStatus: "completed",
            v2: { summary: { markdown: "A busy day." } },
          },
        },
      },
    });
    fakeBackend.on("GET /api/v1/global-action-items/hierarchy", {
      body: {
        data: [
          {
            id: "g1",
            subtasks: [
              item("a-day-end", "Last thing that day", "2024-03-04T23:59:59Z"),
              item("a-day-start", "First thing that day", "2024-03-04T00:00:00Z"),
              item("a-before", "The evening before", "2024-03-03T23:59:59Z"),
              item("a-after", "The morning after", "2024-03-05T00:00:01Z"),
            ],
          },
        ],
      },
    });
    show(id);
    fireEvent.click(await screen.findByRole("tab", { name: "Actions" }, LOAD));
    expect(await screen.findByText("Last thing that day", {}, LOAD)).toBeInTheDocument();
    expect(screen.getByText("First thing that day")).toBeInTheDocument();
    expect(screen.queryByText("The evening before")).toBeNull();
    expect(screen.queryByText("The morning after")).toBeNull();
  });
});

describe("RecordingDetailPage date line", () => {
  it("links a calendar event through the chooser the date line opens", async () => {
    fakeBackend.on("GET /api/v1/settings", { body: { settings: {} } });
    fakeBackend.on("GET /api/v1/recordings/r1", {
      body: { recording: { id: "r1", title: "Standup", recordingAt: "2025-03-01T10:00:00Z" } },
    });
    fakeBackend.on("GET /api/v1/calendar/events/by-range", {
      body: { events: [{ id: "e1", title: "Retro", startTime: "2025-03-01T10:00:00Z" }] },
    });
    fakeBackend.on("PUT /api/v1/recordings/r1", { body: {} });
    show();
    fireEvent.click(await screen.findByRole("button", { name: "Link Calendar Event" }, LOAD));
    const chooser = await screen.findByRole("dialog", { name: "Select Event" });
    fireEvent.click(await within(chooser).findByRole("button", { name: /^Retro/ }, LOAD));
    fireEvent.click(within(chooser).getByRole("button", { name: "Attach Event" }));
    await waitFor(() => expect(screen.queryByRole("dialog", { name: "Select Event" })).toBeNull());
    expect(fakeBackend.count("PUT /api/v1/recordings/r1")).toBe(1);
  });
});
