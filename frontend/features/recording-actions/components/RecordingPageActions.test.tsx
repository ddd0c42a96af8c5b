import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { withQueryClient } from "../../../testing/query-client";
import { formatDateShort, formatTime12h } from "../../summaries";
import { RecordingPageActions, type RecordingPageActionsProps } from "./RecordingPageActions";

const api = vi.hoisted(() => ({
  get: vi.fn<(path: string, options?: unknown) => Promise<{ data: unknown }>>(),
  put: vi.fn<(path: string, options?: unknown) => Promise<unknown>>(),
  post: vi.fn<(path: string, options?: unknown) => Promise<unknown>>(),
  delete: vi.fn<(path: string) => Promise<unknown>>(),
}));
vi.mock("../../../shared/api/requester", () => ({ networkRequester: api }));
const toasts = vi.hoisted(() => ({ success: vi.fn(), error: vi.fn(), warning: vi.fn() }));
vi.mock("../../../shared/lib/toasts", () => ({
  toastSuccess: toasts.success,
  toastError: toasts.error,
  toastWarning: toasts.warning,
  toastLoading: vi.fn(),
  toastDismiss: vi.fn(),
}));
const clipboard = vi.hoisted(() => ({ writeText: vi.fn<(text: string) => Promise<void>>() }));
vi.mock("@shell", async (original) => ({
  ...(await original<object>()),
  writeText: clipboard.writeText,
}));
vi.mock("../../../shared/local-cache/local-cache", async (original) => ({
  ...(await original<object>()),
  deleteCachedRecording: vi.fn(async () => undefined),
  deleteCachedRecordingDetail: vi.fn(async () => undefined),
}));

const EVENTS = [
  { id: "late", summary: "Retro", startTime: "2025-03-01T11:30:00Z" },
  { id: "early", title: null, start_time: "2025-03-01T08:00:00Z" },
];

function props(overrides: Partial<RecordingPageActionsProps> = {}): RecordingPageActionsProps {
  return {
    source: {
      recordingId: "r1",
      title: "Weekly sync",
      details: {},
      speakerNames: {},
    },
    summaryTab: true,
    summaryMarkdown: "## Notes",
    available: { summary: true, transcript: true, actionItems: false, mindMap: false },
    recordingTime: "2025-03-01T10:00:00Z",
    linkedEventId: null,
    deleteBlockedReason: null,
    isDailyHighlights: false,
    onHistory: vi.fn(),
    onViewTranscription: vi.fn(),
    onRegenerate: vi.fn(),
    onRenamed: vi.fn(),
    onDeleted: vi.fn(),
    onRestore: vi.fn(),
    ...overrides,
  };
}

function show(overrides: Partial<RecordingPageActionsProps> = {}) {
  const shown = props(overrides);
  const view = render(<RecordingPageActions {...shown} />, { wrapper: withQueryClient() });
  return { ...view, props: shown };
}

const openMenu = () => fireEvent.click(screen.getByRole("button", { name: "Recording options" }));
const menuItems = () =>
  within(screen.getByRole("menu"))
    .getAllByRole("menuitem")
    .map((item) => item.textContent);
const chooser = () => screen.getByRole("dialog", { name: "Select Event" });

beforeEach(() => {
  api.get.mockReset().mockResolvedValue({ data: { events: EVENTS } });
  api.put.mockReset().mockResolvedValue({ ok: true });
  api.post.mockReset().mockResolvedValue({});
  api.delete.mockReset().mockResolvedValue({ ok: true });
  clipboard.writeText.mockReset().mockResolvedValue(undefined);
  for (const toast of Object.values(toasts)) toast.mockClear();
});

describe("the recording page's menu", () => {
  it.each([
    [
      "unlinked",
      {},
      [
        "History",
        "Edit Title",
        "Link Attached Event",
        "View Transcription",
        "Regenerate",
        "Download Conversation",
        "Download Audio",
        "Share Feedback",
        "Delete Summary",
      ],
    ],
    [
      "linked daily highlights",
      { linkedEventId: "e1", isDailyHighlights: true },
      [
        "History",
        "Edit Title",
        "Change Attached Event",
        "View Transcription",
        "Regenerate",
        "Download Conversation",
        "Share Feedback",
        "Delete Summary",
      ],
    ],
  ])("lists its items in order (%s)", (_case, overrides, items) => {
    show(overrides);
    openMenu();
    expect(menuItems()).toEqual(items);
  });

  it("closes on Escape, on a press outside, and when another recording is shown", () => {
    const { rerender, props: shown } = show();
    openMenu();
    fireEvent.keyDown(document, { key: "Escape" });
    expect(screen.queryByRole("menu")).toBeNull();
    openMenu();
    fireEvent.mouseDown(document.body);
    expect(screen.queryByRole("menu")).toBeNull();
    openMenu();
    rerender(<RecordingPageActions {...shown} source={{ ...shown.source, recordingId: "r2" }} />);
    expect(screen.queryByRole("menu")).toBeNull();
  });

  it("closes before running an item", () => {
    const { props: shown } = show();
    openMenu();
    fireEvent.click(screen.getByRole("menuitem", { name: "View Transcription" }));
    expect(shown.onViewTranscription).toHaveBeenCalledOnce();
    expect(screen.queryByRole("menu")).toBeNull();
  });

  it("offers no event link without a recording time", () => {
    show({ recordingTime: null });
    openMenu();
    expect(screen.getByRole("menuitem", { name: "Link Attached Event" })).toHaveProperty(
      "disabled",
      true,
    );
  });
});

describe("copy", () => {
  it("copies the title, a blank line and the summary, only on the summary tab", async () => {
    const { rerender, props: shown } = show();
    fireEvent.click(screen.getByRole("button", { name: "Copy" }));
    await waitFor(() => expect(toasts.success).toHaveBeenCalledWith("Copied to clipboard"));
    expect(clipboard.writeText).toHaveBeenCalledWith("Weekly sync\n\n## Notes");

    clipboard.writeText.mockRejectedValue(new Error("denied"));
    fireEvent.click(screen.getByRole("button", { name: "Copy" }));
    await waitFor(() => expect(toasts.error).toHaveBeenCalledWith("Failed to copy"));

    rerender(<RecordingPageActions {...shown} summaryTab={false} />);
    expect(screen.queryByRole("button", { name: "Copy" })).toBeNull();
  });
});

describe("delete and audio", () => {
  it("warns instead of asking while the recording is still being processed", () => {
    show({ deleteBlockedReason: "Cannot delete while transcription is in progress" });
    openMenu();
    fireEvent.click(screen.getByRole("menuitem", { name: "Delete Summary" }));
    expect(toasts.warning).toHaveBeenCalledWith("Cannot delete while transcription is in progress");
    expect(screen.queryByRole("alertdialog")).toBeNull();
  });

  it("deletes at the organisation's address once confirmed", async () => {
    const { props: shown } = show({ org: { isOrgAdmin: true, orgId: "o1" } });
    openMenu();
    fireEvent.click(screen.getByRole("menuitem", { name: "Delete Summary" }));
    const dialog = screen.getByRole("alertdialog", { name: "Delete recording" });
    fireEvent.click(within(dialog).getByRole("button", { name: "Delete" }));
    await waitFor(() =>
      expect(api.delete).toHaveBeenCalledWith("/api/v1/organization/o1/recordings/r1"),
    );
    expect(shown.onDeleted).toHaveBeenCalledOnce();
  });

  it("says the audio is missing without asking the server for a link", () => {
    show();
    openMenu();
    fireEvent.click(screen.getByRole("menuitem", { name: "Download Audio" }));
    expect(toasts.error).toHaveBeenCalledWith("Audio file not available for this recording.");
    expect(api.post).not.toHaveBeenCalled();
  });
});

describe("the calendar event chooser", () => {
  async function openChooser(overrides: Partial<RecordingPageActionsProps> = {}) {
    const view = show(overrides);
    openMenu();
    const label = overrides.linkedEventId ? "Change Attached Event" : "Link Attached Event";
    fireEvent.click(screen.getByRole("menuitem", { name: label }));
    await waitFor(() => expect(within(chooser()).queryByRole("status")).toBeNull());
    return view;
  }

  it("lists the events three hours either side of the recording, earliest first", async () => {
    await openChooser();
    expect(api.get).toHaveBeenCalledWith("/api/v1/calendar/events/by-range", {
      query: {
        from: "2025-03-01T07:00:00.000Z",
        to: "2025-03-01T13:00:00.000Z",
        includeAll: "true",
        provider: "all",
      },
    });
    const rows = within(chooser())
      .getAllByRole("button", { pressed: false })
      .map((row) => row.textContent);
    const when = (time: string) => `${formatDateShort(time)} at ${formatTime12h(time)}`;
    expect(rows).toEqual([
      `Untitled event${when("2025-03-01T08:00:00Z")}`,
      `Retro${when("2025-03-01T11:30:00Z")}`,
    ]);
  });

  it("attaches the chosen event at the organisation's address and closes", async () => {
    await openChooser({ org: { isOrgAdmin: true, orgId: "o1" } });
    const attach = within(chooser()).getByRole("button", { name: "Attach Event" });
    expect(attach).toHaveProperty("disabled", true);
    fireEvent.click(within(chooser()).getByRole("button", { name: /^Retro/ }));
    fireEvent.click(attach);
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(api.put).toHaveBeenCalledWith("/api/v1/organization/o1/recordings/r1", {
      body: { calendar_event_id: "late" },
    });
    expect(toasts.success).toHaveBeenCalledWith("Calendar event linked to conversation");
  });

  it("stays open when the server refuses, and removes a link with Remove", async () => {
    api.put.mockRejectedValueOnce(new Error("Server said no"));
    await openChooser({ linkedEventId: "early" });
    // The linked event starts selected.
    expect(within(chooser()).getByRole("button", { pressed: true }).textContent).toMatch(
      /^Untitled event/,
    );
    fireEvent.click(within(chooser()).getByRole("button", { name: "Attach Event" }));
    await waitFor(() => expect(toasts.error).toHaveBeenCalledWith("Server said no"));
    expect(chooser()).toBeTruthy();

    fireEvent.click(within(chooser()).getByRole("button", { name: "Remove" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(api.put).toHaveBeenLastCalledWith("/api/v1/recordings/r1", {
      body: { calendar_event_id: null },
    });
  });

  it.each([
    [
      "a failed load",
      () => api.get.mockRejectedValue(new Error("Calendar offline")),
      "Calendar offline",
    ],
    [
      "no events",
      () => api.get.mockResolvedValue({ data: { events: [] } }),
      "No calendar events found around this conversation time.",
    ],
  ])("tells of %s", async (_case, arrange, text) => {
    arrange();
    await openChooser();
    expect(within(chooser()).getByText(text)).toBeTruthy();
    expect(within(chooser()).getByRole("button", { name: "Attach Event" })).toHaveProperty(
      "disabled",
      true,
    );
    await act(async () => fireEvent.click(within(chooser()).getAllByLabelText("Close")[0]!));
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});
