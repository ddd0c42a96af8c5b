import { toast, type ExternalToast } from "sonner";

export const TOAST_DURATION_MS = 4_000;
export const LONG_TOAST_DURATION_MS = 6_000;

export type ToastOptions = ExternalToast;

export function toastSuccess(message: string, options?: ToastOptions) {
  return toast.success(message, { duration: TOAST_DURATION_MS, ...options });
}

/** Errors stay longer: people read them, and often act on them. */
export function toastError(message: string, options?: ToastOptions) {
  return toast.error(message, { duration: LONG_TOAST_DURATION_MS, ...options });
}

export function toastWarning(message: string, options?: ToastOptions) {
  return toast.warning(message, { duration: TOAST_DURATION_MS, ...options });
}

export function toastInfo(message: string, options?: ToastOptions) {
  return toast.info(message, { duration: TOAST_DURATION_MS, ...options });
}

/** Stays until dismissed with the id it answers. */
export function toastLoading(message: string, options?: ToastOptions): string | number {
  return toast.loading(message, { duration: Infinity, ...options });
}

export function toastDismiss(id?: string | number): void {
  toast.dismiss(id);
}
