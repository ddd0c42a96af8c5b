import type { ReactNode } from "react";

export interface SettingsToggleRowProps {
  icon: ReactNode;
  label: string;
  description?: string;
  enabled: boolean;
  onToggle: (enabled: boolean) => void;
  disabled?: boolean;
}

/** A settings line with a switch at its right. */
export function SettingsToggleRow({
  icon,
  label,
  description,
  enabled,
  onToggle,
  disabled = false,
}: SettingsToggleRowProps) {
  return (
    <div
      className={`flex items-center gap-3 rounded-lg px-3 py-3 ${disabled ? "pointer-events-none opacity-50" : ""}`}
    >
      <span className="text-neutral-700">{icon}</span>
      <span className="flex min-w-0 flex-1 flex-col">
        <span className="text-sm font-medium text-neutral-900">{label}</span>
        {description && <span className="text-xs text-neutral-500">{description}</span>}
      </span>
      <button
        type="button"
        role="switch"
        aria-checked={enabled}
        aria-label={label}
        disabled={disabled}
        onClick={() => onToggle(!enabled)}
        className={`relative h-5 w-9 rounded-full transition-colors ${enabled ? "bg-green-500" : "bg-neutral-300"}`}
      >
        <span
          className={`absolute top-0.5 h-4 w-4 rounded-full bg-white transition-all ${enabled ? "left-4.5" : "left-0.5"}`}
        />
      </button>
    </div>
  );
}
