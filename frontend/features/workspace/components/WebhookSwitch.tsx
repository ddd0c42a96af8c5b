export interface WebhookSwitchProps {
  enabled: boolean;
  onChange(enabled: boolean): void;
  disabled?: boolean;
}

export function WebhookSwitch({ enabled, onChange, disabled = false }: WebhookSwitchProps) {
  return (
    <button
      type="button"
      role="switch"
      aria-checked={enabled}
      aria-label="Enabled"
      disabled={disabled}
      onClick={() => onChange(!enabled)}
      className={`h-5 w-9 rounded-full transition ${enabled ? "bg-emerald-500" : "bg-neutral-300"}`}
    >
      <span
        className={`block h-4 w-4 rounded-full bg-white transition ${enabled ? "translate-x-4" : "translate-x-0.5"}`}
      />
    </button>
  );
}
