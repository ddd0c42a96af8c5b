const DELAYS_MS = [0, 150, 300];

export function TypingIndicator() {
  return (
    <div className="flex gap-1 py-2" role="status" aria-label="Murvel is typing">
      {DELAYS_MS.map((delay) => (
        <span
          key={delay}
          className="h-2 w-2 animate-bounce rounded-full bg-neutral-400"
          style={{ animationDelay: `${delay}ms` }}
        />
      ))}
    </div>
  );
}
