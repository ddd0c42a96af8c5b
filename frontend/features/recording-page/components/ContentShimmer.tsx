import "./content-shimmer.css";

/** Covers the content while new text is on its way for it; presses pass through to it. */
export function ContentShimmer() {
  return (
    <div
      aria-hidden
      data-testid="content-shimmer"
      className="content-shimmer pointer-events-none absolute inset-0 z-10 rounded-xl"
    />
  );
}
