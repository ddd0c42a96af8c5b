/** The product's letter mark, drawn in the satellite windows. */
export function ProductMark({ className = "size-4" }: { className?: string }) {
  return (
    <svg viewBox="0 0 24 24" className={className} role="img" aria-label="Murvel">
      <path
        d="M4 19V5l8 9 8-9v14"
        fill="none"
        stroke="currentColor"
        strokeWidth="2.5"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
    </svg>
  );
}
