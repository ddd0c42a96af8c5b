import { CircleAlert } from "lucide-react";

export function ErrorState({ title, description }: { title: string; description?: string }) {
  return (
    <div className="flex flex-col items-center justify-center gap-3 py-12 text-center" role="alert">
      <CircleAlert className="text-red-600" size={28} aria-hidden />
      <h3 className="text-base font-semibold text-neutral-900">{title}</h3>
      {description && <p className="max-w-sm text-sm text-neutral-500">{description}</p>}
    </div>
  );
}
