import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { Recording } from "../../../shared/types/recording";
import {
  BulkExportContext,
  type BulkExportContextValue,
  type BulkExportStatus,
} from "../hooks/bulk-export-context";
import { ordinal } from "../lib/dialog-rows";
import { BulkExportDialog } from "./BulkExportDialog";

vi.mock("../../../shared/lib/toasts", () => ({ toastSuccess: vi.fn(), toastError: vi.fn() }));

const recordings: Recording[] = [
  {
    id: "a",
    title: "Weekly sync",
    recordingAt: "2026-03-22T10:00:00",
    duration: 3720,
    hasSummarization: true,
  },
  { id: "b", title: "Design review", recordingAt: "2026-03-12T10:00:00", hasSummarization: true },
  { id: "c", title: "Weekly planning", createdAt: "2026-04-01T10:00:00", hasSummarization: true },
  { id: "d", title: "", hasSummarization: false },
];

function context(overrides: Partial<BulkExportContextValue> = {}): BulkExportContextValue {
  return {
    status: "idle",
    progress: null,
    error: null,
    exportingRecordingIds: new Set(),
    result: null,
    isExporting: false,
    startExport: vi.fn(async () => ({ success: 0, failed: 0 })),
    cancelExport: vi.fn(),
    resetExport: vi.fn(),
    ...overrides,
  };
}

function show(value: BulkExportContextValue, isOpen = true) {
  const ui = (open: boolean, v: BulkExportContextValue) => (
    <BulkExportContext.Provider value={v}>
      <BulkExportDialog recordings={recordings} isOpen={open} onClose={() => {}} />
    </BulkExportContext.Provider>
  );
  const view = render(ui(isOpen, value));
  return { ...view, again: (open: boolean, v = value) => view.rerender(ui(open, v)) };
}

// The first render loads the icon set and the summaries module: slow on a loaded machine.
describe("BulkExportDialog", { timeout: 30_000 }, () => {
  afterEach(() => vi.useRealTimers());

  it("reopened during an export shows the recordings being exported and its progress", () => {
    const cancelExport = vi.fn();
    const running = context({
      status: "exporting",
      isExporting: true,
      progress: { current: 1, total: 3, currentRecordingTitle: "Weekly sync" },
      exportingRecordingIds: new Set(["a", "b", "c"]),
      cancelExport,
    });
    const view = show(running, false);
    view.again(true);
    expect(screen.getByText("Select Recordings (3 of 4)")).toBeTruthy();
    expect(screen.getByRole("status").textContent).toBe("Exporting 1 of 3...");
    fireEvent.click(screen.getByRole("button", { name: "Cancel Export" }));
    expect(cancelExport).toHaveBeenCalled();
  });

  it("selects all on the filtered list only, counting earlier choices too", () => {
    show(context());
    fireEvent.click(screen.getByRole("button", { name: /Design review/ }));
    fireEvent.change(screen.getByPlaceholderText("Search recordings..."), {
      target: { value: "WEEKLY" },
    });
    expect(screen.getByText("All 2 results")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Select all" }));
    expect(screen.getByText("Select Recordings (3 of 4)")).toBeTruthy();
    expect(screen.getByRole("button", { name: "Deselect all" })).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Deselect all" }));
    expect(screen.getByText("Select Recordings (1 of 4)")).toBeTruthy();
    fireEvent.change(screen.getByPlaceholderText("Search recordings..."), {
      target: { value: "nothing like it" },
    });
    expect(screen.getByText("No recordings match your search")).toBeTruthy();
  });

  it("puts a kind included again at the end of the export's order", () => {
    const startExport = vi.fn(async () => ({ success: 1, failed: 0 }));
    show(context({ startExport }));
    fireEvent.click(screen.getByRole("button", { name: /Weekly sync/ }));
    fireEvent.click(screen.getByRole("button", { name: "AI summary" }));
    const include = screen.getByRole("checkbox", { name: "Include in export" });
    fireEvent.click(include);
    fireEvent.click(include);
    fireEvent.click(screen.getByRole("button", { name: "DOCX" }));
    fireEvent.click(screen.getByRole("button", { name: "Export 1 Recording" }));
    expect(startExport).toHaveBeenCalledWith([recordings[0]], {
      types: ["transcript", "actionItems", "mindMap", "audio", "summary"],
      formats: {
        transcript: "pdf",
        summary: "docx",
        actionItems: "pdf",
        mindMap: "png",
        audio: "original",
      },
    });
  });

  it("disables the export without a kind", () => {
    show(context());
    fireEvent.click(screen.getByRole("button", { name: /Weekly sync/ }));
    for (const label of [
      "Full transcript",
      "AI summary",
      "Action items",
      "Mind map",
      "Audio recordings",
    ]) {
      fireEvent.click(screen.getByRole("button", { name: label }));
    }
    for (const box of screen.getAllByRole("checkbox", { name: "Include in export" }))
      fireEvent.click(box);
    expect(screen.getByRole("button", { name: "Export 1 Recording" })).toHaveProperty(
      "disabled",
      true,
    );
  });

  it("shows each recording's day with its ordinal and its length", () => {
    show(context());
    const row = screen.getByRole("button", { name: /Weekly sync/ });
    expect(within(row).getByText("22nd March • 1 hr 2 min")).toBeTruthy();
    expect(screen.getByText("12th March")).toBeTruthy();
    expect(screen.getByText("1st April")).toBeTruthy();
    expect(screen.getByText("Untitled Recording")).toBeTruthy();
  });

  it.each([
    [1, "1st"],
    [2, "2nd"],
    [3, "3rd"],
    [4, "4th"],
    [11, "11th"],
    [12, "12th"],
    [13, "13th"],
    [21, "21st"],
    [22, "22nd"],
    [23, "23rd"],
    [31, "31st"],
  ])("day %i is %s", (day, text) => {
    expect(ordinal(day)).toBe(text);
  });

  it.each<BulkExportStatus>(["completed", "cancelled", "error"])(
    "resets the provider 3 s after the export ends %s",
    (status) => {
      vi.useFakeTimers();
      const resetExport = vi.fn();
      show(context({ status, resetExport }));
      act(() => {
        vi.advanceTimersByTime(2_999);
      });
      expect(resetExport).not.toHaveBeenCalled();
      act(() => {
        vi.advanceTimersByTime(1);
      });
      expect(resetExport).toHaveBeenCalledTimes(1);
    },
  );
});
