import type { LucideIcon } from "lucide-react";
import { WebhookSwitch } from "../WebhookSwitch";

export interface SwitchRowProps {
  icon: LucideIcon;
  label: string;
  description?: string;
  checked: boolean;
  disabled?: boolean;
  onChange(): void;
}

/** One setting that is on or off. */
export function SwitchRow({
  icon: Icon,
  label,
  description,
  checked,
  disabled,
  onChange,
}: SwitchRowProps) {
  return (
    <div className="flex items-center gap-3 py-3">
      <Icon className="h-5 w-5 text-neutral-500" aria-hidden />
      <div className="min-w-0 flex-1">
        <p className="text-sm font-medium">{label}</p>
        {description && <p className="text-xs text-neutral-500">{description}</p>}
      </div>
      <WebhookSwitch enabled={checked} disabled={disabled} onChange={onChange} label={label} />
    </div>
  );
}
