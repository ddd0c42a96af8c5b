// The line icons of the summary settings rows: 20 px, drawn in the text colour.
import type { ReactNode } from "react";

function LineIcon({ children, label }: { children: ReactNode; label: string }) {
  return (
    <svg
      width={20}
      height={20}
      viewBox="0 0 20 20"
      fill="none"
      stroke="currentColor"
      strokeWidth={1.5}
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden
      data-icon={label}
    >
      {children}
    </svg>
  );
}

export const IconLanguage = () => (
  <LineIcon label="language">
    <circle cx={10} cy={10} r={7.5} />
    <path d="M2.5 10h15M10 2.5c2.2 2.2 2.2 12.8 0 15M10 2.5c-2.2 2.2-2.2 12.8 0 15" />
  </LineIcon>
);

export const IconAutoTagGeneration = () => (
  <LineIcon label="tag">
    <path d="M3 3h6.5l7.5 7.5-6.5 6.5L3 9.5z" />
    <circle cx={7} cy={7} r={1.2} />
  </LineIcon>
);

export const IconAutoTranscript = () => (
  <LineIcon label="transcript">
    <path d="M5 2.5h7l3 3v12H5z" />
    <path d="M7.5 9h5M7.5 12h5M7.5 15h3" />
  </LineIcon>
);

export const IconSummaryTheme = () => (
  <LineIcon label="theme">
    <rect x={3} y={3} width={14} height={14} rx={2} />
    <path d="M6.5 7h7M6.5 10h7M6.5 13h4" />
  </LineIcon>
);

export const IconModel = () => (
  <LineIcon label="model">
    <path d="M10 2.5l6.5 3.75v7.5L10 17.5l-6.5-3.75v-7.5z" />
    <path d="M10 10l6.5-3.75M10 10v7.5M10 10L3.5 6.25" />
  </LineIcon>
);

export const IconUserProfile = () => (
  <LineIcon label="user-profile">
    <circle cx={10} cy={7} r={3} />
    <path d="M4 17c.8-3 3.2-4.5 6-4.5s5.2 1.5 6 4.5" />
  </LineIcon>
);
