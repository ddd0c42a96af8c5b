import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import type { RecordingListItem } from "../../../shared/types/recording";
import type { SelectionMode } from "../hooks/useSelectionMode";
import { api, ORG, resetRecordingActionMocks, toasts } from "../test-helpers";
import { SelectionBar } from "./SelectionBar";

vi.mock(
  "../../../shared/api/requester",
  async () => (await import("../test-helpers")).requesterModule,
);
vi.mock("../../../shared/lib/toasts", async () => (await import("../test-helpers")).toastsModule);
vi.mock("../../../shared/local-cache/local-cache", async (original) => ({
  ...(await original<object>()),
  deleteCachedRecording: vi.fn(async () => undefined),
  deleteCachedRecordingDetail: vi.fn(async () => undefined),
}));

beforeEach(resetRecordingActionMocks);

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
