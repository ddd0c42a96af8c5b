import { act, fireEvent, render, renderHook, screen, waitFor } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import type { RecordingListItem } from "../../../shared/types/recording";
import { SelectionBar } from "../components/SelectionBar";
import { useDeleteRecording } from "./useDeleteRecording";
import { useRenameRecording } from "./useRenameRecording";
import type { SelectionMode } from "./useSelectionMode";

const api = vi.hoisted(() => ({
  put: vi.fn<(path: string, options?: unknown) => Promise<unknown>>(),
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
  LONG_TOAST_DURATION_MS: 6000,
}));
vi.mock("../../../shared/local-cache/local-cache", async (original) => ({
  ...(await original<object>()),
  deleteCachedRecording: vi.fn(async () => undefined),
  deleteCachedRecordingDetail: vi.fn(async () => undefined),
}));

const ORG = { isOrgAdmin: true, orgId: "org 1" };

beforeEach(() => {
  api.put.mockReset().mockResolvedValue({ ok: true });
  api.delete.mockReset().mockResolvedValue({ ok: true });
  for (const toast of Object.values(toasts)) toast.mockClear();
});

describe("rename", () => {
  it.each([
    ["", "Title is required."],
    ["   ", "Title is required."],
    ["  Weekly sync  ", "Please choose a different title."],
  ])("refuses %j with %s and sends nothing", async (value, error) => {
    const { result } = renderHook(() => useRenameRecording("r1", "Weekly sync", vi.fn()));
    act(() => result.current.open());
    act(() => result.current.onChange(value));
    await act(() => result.current.submit());
    expect(result.current.error).toBe(error);
    expect(api.put).not.toHaveBeenCalled();
  });

  it.each([
    [undefined, "/api/v1/recordings/r1"],
    [ORG, "/api/v1/organization/org%201/recordings/r1"],
  ])("with %j saves the trimmed title at %s", async (org, path) => {
    const done = vi.fn();
    const { result } = renderHook(() => useRenameRecording("r1", "Weekly sync", done, org));
    act(() => result.current.open());
    act(() => result.current.onChange("  Planning "));
    await act(() => result.current.submit());
    expect(api.put).toHaveBeenCalledWith(path, { body: { title: "Planning" } });
    expect(done).toHaveBeenCalledWith("Planning");
    expect(result.current.isOpen).toBe(false);
  });

  it("keeps the dialog open with the error when the server refuses", async () => {
    api.put.mockRejectedValue(new Error("500"));
    const { result } = renderHook(() => useRenameRecording("r1", "A", vi.fn()));
    act(() => result.current.open());
    act(() => result.current.onChange("B"));
    await act(() => result.current.submit());
    expect(result.current.isOpen).toBe(true);
    expect(result.current.error).toBe("Unable to rename the recording. Please try again.");
    expect(toasts.error).toHaveBeenCalledWith("Unable to rename the recording. Please try again.");
  });
});

describe("delete", () => {
  it.each([
    [undefined, "/api/v1/recordings/r1"],
    [ORG, "/api/v1/organization/org%201/recordings/r1"],
  ])("with %j deletes at %s", async (org, path) => {
    const onDeleted = vi.fn();
    const { result } = renderHook(() => useDeleteRecording("r1", onDeleted, vi.fn(), org));
    act(() => result.current.open());
    await act(() => result.current.confirm());
    expect(api.delete).toHaveBeenCalledWith(path);
    expect(onDeleted).toHaveBeenCalledWith("r1");
    expect(toasts.success).toHaveBeenCalledWith("Recording deleted");
  });

  it("brings the row back when the server refuses", async () => {
    api.delete.mockRejectedValue(new Error("offline"));
    const onRestore = vi.fn();
    const { result } = renderHook(() => useDeleteRecording("r1", vi.fn(), onRestore));
    await act(() => result.current.confirm());
    expect(onRestore).toHaveBeenCalledWith("r1");
    expect(toasts.error).toHaveBeenCalledWith("Failed to delete recording. It has been restored.");
  });

  it("shows the blocked reason instead of the dialog", () => {
    const { result } = renderHook(() =>
      useDeleteRecording(
        "r1",
        vi.fn(),
        vi.fn(),
        undefined,
        "Cannot delete while the conversation is uploading",
      ),
    );
    act(() => result.current.open());
    expect(result.current.isOpen).toBe(false);
    expect(toasts.warning).toHaveBeenCalledWith(
      "Cannot delete while the conversation is uploading",
    );
  });
});

describe("bulk delete", () => {
  const rows = ["a", "b", "c"].map((id) => ({ id, hasSummarization: true }) as RecordingListItem);
  function selection(ids: string[]): SelectionMode {
    return {
      active: true,
      intent: "delete",
      selectedIds: new Set(ids),
      start: vi.fn(),
      toggle: vi.fn(),
      exit: vi.fn(),
    };
  }

  it.each([
    [undefined, "/api/v1/recordings/"],
    [ORG, "/api/v1/organization/org%201/recordings/"],
  ])(
    "with %j deletes in order first, then reports only what the server took",
    async (org, prefix) => {
      api.delete.mockImplementation(async (path: string) => {
        if (path.endsWith("/b")) throw new Error("500");
        return { ok: true };
      });
      const removeRecording = vi.fn();
      const refresh = vi.fn();
      const mode = selection(["a", "b", "c"]);
      render(
        <SelectionBar
          selection={mode}
          recordings={rows}
          org={org}
          removeRecording={removeRecording}
          refresh={refresh}
        />,
      );
      fireEvent.click(screen.getByRole("button", { name: "Delete" }));
      expect(screen.getByText("3 Summaries will be deleted.")).toBeTruthy();
      fireEvent.click(screen.getAllByRole("button", { name: "Delete" }).at(-1)!);
      await waitFor(() => expect(refresh).toHaveBeenCalled());
      expect(api.delete.mock.calls.map(([path]) => path)).toEqual(
        ["a", "b", "c"].map((id) => prefix + id),
      );
      expect(removeRecording.mock.calls.map(([id]) => id)).toEqual(["a", "b", "c"]);
      expect(mode.exit).toHaveBeenCalled();
      expect(toasts.success).toHaveBeenCalledWith("Deleted 2 recordings");
      expect(toasts.error).toHaveBeenCalledWith("Failed to delete 1 recording");
    },
  );

  it("reports one deleted recording in the singular and asks for no refresh", async () => {
    const refresh = vi.fn();
    render(
      <SelectionBar
        selection={selection(["a"])}
        recordings={rows}
        removeRecording={vi.fn()}
        refresh={refresh}
      />,
    );
    fireEvent.click(screen.getByRole("button", { name: "Delete" }));
    expect(screen.getByText("1 Summary will be deleted.")).toBeTruthy();
    fireEvent.click(screen.getAllByRole("button", { name: "Delete" }).at(-1)!);
    await waitFor(() => expect(toasts.success).toHaveBeenCalledWith("Deleted 1 recording"));
    expect(refresh).not.toHaveBeenCalled();
  });

  it.each([
    ["delete", [], "Delete", true],
    ["merge", ["a"], "Merge", true],
    ["merge", ["a", "b"], "Merge", false],
    ["export", [], "Export", true],
  ] as const)(
    "the %s intent with %j selected: %s disabled is %s",
    (intent, ids, label, disabled) => {
      render(
        <SelectionBar
          selection={{ ...selection([...ids]), intent }}
          recordings={rows}
          removeRecording={vi.fn()}
          refresh={vi.fn()}
        />,
      );
      expect(screen.getByText(`${ids.length} Selected`)).toBeTruthy();
      expect(screen.getByRole("button", { name: label })).toHaveProperty("disabled", disabled);
    },
  );
});
