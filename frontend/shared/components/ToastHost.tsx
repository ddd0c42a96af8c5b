import { Toaster } from "sonner";
import { TOAST_DURATION_MS } from "../lib/toasts";

export function ToastHost() {
  return (
    <Toaster
      position="bottom-right"
      expand={false}
      offset={24}
      gap={8}
      visibleToasts={5}
      duration={TOAST_DURATION_MS}
      toastOptions={{ className: "toast-custom" }}
    />
  );
}
