import { ChevronRight } from "lucide-react";
import type { ReactNode } from "react";

export interface SettingsRowProps {
  icon: ReactNode;
  label: string;
  description?: string;
  trailingText?: string;
  onClick: () => void;
  disabled?: boolean;
}

/** A settings line that opens something: icon, label, description, trailing text, chevron. */
export function SettingsRow({
  icon,
  label,
  description,
  trailingText,
  onClick,
  disabled = false,
}: SettingsRowProps) {
  return (
    <button
      type="button"
      onClick={onClick}
      disabled={disabled}
      className="flex w-full items-center gap-3 rounded-lg px-3 py-3 text-left hover:bg-neutral-50 disabled:pointer-events-none disabled:opacity-50"
    >
      <span className="text-neutral-700">{icon}</span>
      <span className="flex min-w-0 flex-1 flex-col">
        <span className="text-sm font-medium text-neutral-900">{label}</span>
        {description && <span className="text-xs text-neutral-500">{description}</span>}
      </span>
      {trailingText && <span className="text-sm text-neutral-500">{trailingText}</span>}
      <ChevronRight size={16} className="text-neutral-400" aria-hidden />
    </button>
  );
}
