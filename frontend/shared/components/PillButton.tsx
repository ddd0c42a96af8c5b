import { LoaderCircle } from "lucide-react";
import type { ReactNode } from "react";
import { classNames } from "../lib/class-names";

export interface PillButtonProps {
  children: ReactNode;
  onClick?: () => void;
  disabled?: boolean;
  loading?: boolean;
  icon?: ReactNode;
  variant?: "filled" | "outlined" | "secondary";
  size?: "default" | "sm";
  fullWidth?: boolean;
  type?: "button" | "submit";
}

const VARIANTS = {
  filled:
    "bg-gradient-to-b from-neutral-700 to-neutral-950 text-white shadow-[0_1px_2px_rgba(0,0,0,0.25),inset_0_1px_0_rgba(255,255,255,0.15)] hover:from-neutral-600 hover:to-neutral-900",
  outlined: "border border-neutral-950 bg-white text-neutral-950 hover:bg-neutral-50",
  secondary: "bg-neutral-100 text-neutral-900 hover:bg-neutral-200",
};

/** The rounded button of the sign-in and onboarding screens. */
export function PillButton({
  children,
  onClick,
  disabled = false,
  loading = false,
  icon,
  variant = "filled",
  size = "default",
  fullWidth = false,
  type = "button",
}: PillButtonProps) {
  const inactive = disabled || loading;
  return (
    <button
      type={type}
      onClick={inactive ? undefined : onClick}
      disabled={inactive}
      aria-busy={loading || undefined}
      className={classNames(
        "inline-flex items-center justify-center gap-2 rounded-full font-medium transition-colors",
        "focus-visible:outline-2 focus-visible:outline-offset-2 focus-visible:outline-neutral-900",
        VARIANTS[variant],
        size === "sm" ? "h-9 px-4 text-sm" : "h-12 px-6 text-[15px]",
        { "w-full": fullWidth, "cursor-not-allowed opacity-60": inactive },
      )}
    >
      {loading ? <LoaderCircle className="size-4 animate-spin" aria-hidden /> : icon}
      {children}
    </button>
  );
}
