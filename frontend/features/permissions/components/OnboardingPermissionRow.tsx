import { LoaderCircle } from "lucide-react";
import { useId, type ReactNode } from "react";
import { classNames } from "../../../shared/lib/class-names";
import { usePermissions } from "../hooks/usePermissions";
import type { PermissionType } from "../lib/permission-types";
import { isMacOS } from "../lib/platform";

export interface OnboardingPermissionRowProps {
  type: PermissionType;
  icon: ReactNode;
  title: string;
  description: string;
  onToggle: (type: PermissionType) => void;
  onRevoke?: (type: PermissionType) => void;
}

/** One permission as a switch: a click asks for it, or opens its settings once granted. */
export function OnboardingPermissionRow({
  type,
  icon,
  title,
  description,
  onToggle,
  onRevoke,
}: OnboardingPermissionRowProps) {
  const { permissions, platform } = usePermissions();
  const titleId = useId();
  const descriptionId = useId();
  if (type === "screenrecording" && !isMacOS(platform?.name)) return null;

  const entry = permissions[type];
  const busy = entry.status === "checking" || entry.isRequesting;
  const granted = entry.status === "granted";
  const click = () => {
    if (!granted) onToggle(type);
    else onRevoke?.(type);
  };

  return (
    <button
      type="button"
      role="switch"
      aria-checked={granted}
      aria-labelledby={titleId}
      aria-describedby={descriptionId}
      aria-busy={busy || undefined}
      disabled={busy}
      onClick={click}
      className={classNames(
        "flex w-full items-center gap-4 rounded-[22px] px-4 py-4 text-left transition-colors",
        "focus-visible:outline-2 focus-visible:outline-offset-2 focus-visible:outline-neutral-900",
        busy ? "cursor-progress" : "hover:bg-white/80",
      )}
    >
      <span
        aria-hidden
        className={classNames(
          "flex size-11 shrink-0 items-center justify-center rounded-2xl ring-1 transition-colors",
          granted
            ? "bg-neutral-950 text-white ring-neutral-950"
            : "bg-white text-neutral-800 ring-black/5",
        )}
      >
        {busy ? <LoaderCircle className="size-5 animate-spin" /> : icon}
      </span>
      <span className="min-w-0 flex-1">
        <span id={titleId} className="block text-[15px] font-medium text-neutral-950">
          {title}
        </span>
        <span
          id={descriptionId}
          className={classNames(
            "mt-0.5 block min-h-[2.75em] text-sm leading-snug",
            !busy && entry.unavailable ? "text-amber-700" : "text-neutral-500",
          )}
        >
          {busy ? "Checking permission..." : (entry.unavailable ?? description)}
        </span>
      </span>
      <span
        aria-hidden
        className={classNames(
          "relative inline-flex h-6 w-11 shrink-0 rounded-full transition-colors duration-200",
          granted ? "bg-neutral-950" : "bg-neutral-200",
        )}
      >
        <span
          className={classNames(
            "absolute top-0.5 left-0.5 size-5 rounded-full bg-white shadow-[0_1px_3px_rgba(0,0,0,0.25)] transition-transform duration-200",
            { "translate-x-5": granted },
          )}
        />
      </span>
    </button>
  );
}
