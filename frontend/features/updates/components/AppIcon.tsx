import { useId } from "react";

/** The Murvel mark: a sound wave on a warm rounded square. */
export function AppIcon({ size }: { size: number }) {
  const gradient = useId();
  return (
    <svg width={size} height={size} viewBox="0 0 48 48" aria-hidden className="shrink-0">
      <defs>
        <linearGradient id={gradient} x1="0" y1="0" x2="1" y2="1">
          <stop offset="0" stopColor="#ffb38a" />
          <stop offset="0.55" stopColor="#f06a4b" />
          <stop offset="1" stopColor="#7b5cff" />
        </linearGradient>
      </defs>
      <rect width="48" height="48" rx="12" fill={`url(#${gradient})`} />
      <g stroke="#fff" strokeWidth="3.2" strokeLinecap="round">
        <line x1="13" y1="21" x2="13" y2="27" />
        <line x1="19" y1="16" x2="19" y2="32" />
        <line x1="25" y1="12" x2="25" y2="36" />
        <line x1="31" y1="18" x2="31" y2="30" />
        <line x1="37" y1="22" x2="37" y2="26" />
      </g>
    </svg>
  );
}
