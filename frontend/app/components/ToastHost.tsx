import { Toaster } from "sonner";

export function ToastHost() {
  return (
    <Toaster
      position="bottom-right"
      expand={false}
      offset={24}
      gap={8}
      visibleToasts={5}
      duration={4_000}
      toastOptions={{ className: "toast-custom" }}
    />
  );
}
