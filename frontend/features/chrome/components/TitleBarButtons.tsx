import type { ReactNode } from "react";
import { classNames } from "../../../shared/lib/class-names";

// The two kinds of button on the title bar: square icon buttons and labelled pills.

interface BarButtonProps {
  label: string;
  onClick(): void;
  disabled?: boolean;
  pressed?: boolean;
  className?: string;
  children: ReactNode;
}

export function BarButton({
  label,
  onClick,
  disabled,
  pressed,
  className,
  children,
}: BarButtonProps) {
  return (
    <button
      type="button"
      aria-label={label}
      title={label}
      aria-pressed={pressed}
      onClick={onClick}
      disabled={disabled}
      className={classNames(
        "inline-flex size-8 items-center justify-center rounded-lg text-neutral-600 transition-colors",
        "hover:bg-neutral-900/[0.06] hover:text-neutral-900 disabled:pointer-events-none disabled:opacity-35",
        className,
      )}
    >
      {children}
    </button>
  );
}

interface PillControlProps {
  label: string;
  icon: ReactNode;
  onClick(): void;
  disabled?: boolean;
  pressed?: boolean;
  tone?: "plain" | "dark" | "danger";
  badge?: number;
}

const TONES = {
  plain: "bg-white text-neutral-800 ring-1 ring-neutral-200 hover:bg-neutral-50",
  dark: "bg-neutral-900 text-white hover:bg-neutral-800",
  danger: "bg-rose-500 text-white hover:bg-rose-600",
};

export function PillControl({
  label,
  icon,
  onClick,
  disabled,
  pressed,
  tone = "plain",
  badge,
}: PillControlProps) {
  return (
    <button
      type="button"
      onClick={onClick}
      disabled={disabled}
      aria-pressed={pressed}
      data-tone={tone}
      className={classNames(
        "inline-flex h-8 items-center gap-1.5 rounded-full px-3 text-[13px] font-medium shadow-xs transition-colors",
        "disabled:pointer-events-none disabled:opacity-40",
        TONES[tone],
      )}
    >
      {icon}
      {label}
      {badge !== undefined && (
        <span
          data-testid="filter-badge"
          className="ml-0.5 inline-flex min-w-4 items-center justify-center rounded-full bg-white px-1 text-[11px] leading-4 font-semibold text-neutral-900"
        >
          {badge}
        </span>
      )}
    </button>
  );
}
