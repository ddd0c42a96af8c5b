/** The outside assistant's mark: a six-petal knot, drawn in black unless styled otherwise. */
export function ChatGptLogo({ className = "h-4 w-4 text-black" }: { className?: string }) {
  const petals = [0, 60, 120, 180, 240, 300];
  return (
    <svg
      viewBox="0 0 24 24"
      className={className}
      fill="none"
      stroke="currentColor"
      strokeWidth={1.6}
      aria-hidden
    >
      {petals.map((angle) => (
        <ellipse
          key={angle}
          cx={12}
          cy={7.5}
          rx={3.2}
          ry={5}
          transform={`rotate(${angle} 12 12)`}
        />
      ))}
    </svg>
  );
}
