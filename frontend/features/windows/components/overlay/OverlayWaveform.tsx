const BARS = [
  { height: 6, color: "#6B8AFF", delay: 0 },
  { height: 12, color: "#A78BFA", delay: 0.1 },
  { height: 16, color: "#EC4899", delay: 0.15 },
  { height: 12, color: "#F472B6", delay: 0.2 },
  { height: 6, color: "#F97316", delay: 0.25 },
];

/** Five bars that move while recording and stand still, grey, while paused. */
export function OverlayWaveform({ paused }: { paused: boolean }) {
  return (
    <div
      data-testid="overlay-waveform"
      data-paused={paused}
      className="flex h-4 items-center gap-0.5 transition-opacity duration-200"
      style={{ opacity: paused ? 0.5 : 1 }}
    >
      {BARS.map((bar) => (
        <span
          key={bar.delay}
          className="block w-0.5 rounded-full transition-colors duration-200"
          style={{
            height: bar.height,
            backgroundColor: paused ? "#6B7280" : bar.color,
            animation: paused ? "none" : `overlay-wave 0.8s ease-in-out ${bar.delay}s infinite`,
          }}
        />
      ))}
    </div>
  );
}
