import { Loader2 } from "lucide-react";

export function LoadingState({ title, description }: { title: string; description?: string }) {
  return (
    <div
      className="flex flex-col items-center justify-center gap-3 py-12 text-center"
      role="status"
    >
      <Loader2 className="animate-spin text-neutral-400" size={28} aria-hidden />
      <h3 className="text-base font-semibold text-neutral-900">{title}</h3>
      {description && <p className="max-w-sm text-sm text-neutral-500">{description}</p>}
    </div>
  );
}
