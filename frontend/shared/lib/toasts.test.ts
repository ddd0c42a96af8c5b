import { toast } from "sonner";
import { describe, expect, it, vi } from "vitest";
import { toastError, toastInfo, toastLoading, toastSuccess, toastWarning } from "./toasts";

vi.mock("sonner", () => ({
  toast: { success: vi.fn(), error: vi.fn(), warning: vi.fn(), info: vi.fn(), loading: vi.fn() },
}));

describe("toast helpers", () => {
  it.each([
    ["toastSuccess", toastSuccess, toast.success, 4_000],
    ["toastError", toastError, toast.error, 6_000],
    ["toastWarning", toastWarning, toast.warning, 4_000],
    ["toastInfo", toastInfo, toast.info, 4_000],
    ["toastLoading", toastLoading, toast.loading, Infinity],
  ])("%s shows its kind for its default time, and options win", (_, show, kind, duration) => {
    show("Hello");
    show("Again", { duration: 1_000, description: "more" });
    expect(vi.mocked(kind).mock.calls).toEqual([
      ["Hello", { duration }],
      ["Again", { duration: 1_000, description: "more" }],
    ]);
  });
});
