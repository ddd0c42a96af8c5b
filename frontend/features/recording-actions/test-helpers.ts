import { vi } from "vitest";

// The server and toasts the recording actions talk to, shared by their tests' module mocks:
//   vi.mock("…/shared/api/requester", async () => (await import("…/test-helpers")).requesterModule);
export const api = {
  put: vi.fn<(path: string, options?: unknown) => Promise<unknown>>(),
  delete: vi.fn<(path: string) => Promise<unknown>>(),
};
export const requesterModule = { networkRequester: api };

export const toasts = { success: vi.fn(), error: vi.fn(), warning: vi.fn() };
export const toastsModule = {
  toastSuccess: toasts.success,
  toastError: toasts.error,
  toastWarning: toasts.warning,
  toastLoading: vi.fn(),
  toastDismiss: vi.fn(),
  LONG_TOAST_DURATION_MS: 6000,
};

export const ORG = { isOrgAdmin: true, orgId: "org 1" };

export function resetRecordingActionMocks(): void {
  api.put.mockReset().mockResolvedValue({ ok: true });
  api.delete.mockReset().mockResolvedValue({ ok: true });
  for (const toast of Object.values(toasts)) toast.mockClear();
}
