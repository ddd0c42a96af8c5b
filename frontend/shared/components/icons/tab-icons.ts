// The recording page's tab pictures, as images (SVG data addresses), 16 px line drawings.
const svg = (paths: string) =>
  `data:image/svg+xml;utf8,${encodeURIComponent(
    `<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16" fill="none" stroke="#404040" stroke-width="1.3" stroke-linecap="round" stroke-linejoin="round">${paths}</svg>`,
  )}`;

/** A page with lines. */
export const TAB_ICON_SUMMARY = svg('<path d="M4 2h6l3 3v9H4z"/><path d="M6 7h5M6 9.5h5M6 12h3"/>');
/** A box with a check mark. */
export const TAB_ICON_ACTIONS = svg(
  '<rect x="2.5" y="2.5" width="11" height="11" rx="2"/><path d="M5.5 8l2 2 3.5-4"/>',
);
/** A centre with three branches. */
export const TAB_ICON_MIND_MAP = svg(
  '<circle cx="8" cy="8" r="2"/><circle cx="2.8" cy="3.5" r="1.3"/><circle cx="13.2" cy="3.5" r="1.3"/><circle cx="8" cy="14" r="1.3"/><path d="M6.5 6.7L3.8 4.4M9.5 6.7l2.7-2.3M8 10v2.7"/>',
);
/** Speech lines. */
export const TAB_ICON_TRANSCRIPT = svg(
  '<path d="M2.5 3.5h11v7h-6l-3 2.5v-2.5h-2z"/><path d="M5 6h6M5 8h4"/>',
);
