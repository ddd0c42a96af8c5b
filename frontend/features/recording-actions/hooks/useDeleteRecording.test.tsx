import { act, renderHook } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { api, ORG, resetRecordingActionMocks, toasts } from "../test-helpers";
import { useDeleteRecording } from "./useDeleteRecording";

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
