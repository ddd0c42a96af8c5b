export interface WebhookSwitchProps {
  enabled: boolean;
  onChange(enabled: boolean): void;
  disabled?: boolean;
  /** The switch's accessible name. */
  label?: string;
}

export function WebhookSwitch({
  enabled,
  onChange,
  disabled = false,
  label = "Enabled",
}: WebhookSwitchProps) {
  return (
    <button
      type="button"
      role="switch"
      aria-checked={enabled}
      aria-label={label}
      disabled={disabled}
      onClick={() => onChange(!enabled)}
      className={`h-5 w-9 shrink-0 rounded-full transition disabled:opacity-50 ${enabled ? "bg-emerald-500" : "bg-neutral-300"}`}
    >
      <span
        className={`block h-4 w-4 rounded-full bg-white transition ${enabled ? "translate-x-4" : "translate-x-0.5"}`}
      />
    </button>
  );
}
