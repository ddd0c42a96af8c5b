import { act, renderHook } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { api, ORG, resetRecordingActionMocks, toasts } from "../test-helpers";
import { useRenameRecording } from "./useRenameRecording";

vi.mock(
  "../../../shared/api/requester",
  async () => (await import("../test-helpers")).requesterModule,
);
vi.mock("../../../shared/lib/toasts", async () => (await import("../test-helpers")).toastsModule);

beforeEach(resetRecordingActionMocks);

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
