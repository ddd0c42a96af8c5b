/** A drafted message or e-mail under its row, joined to it by an L-shaped stroke. */
export function ActionPreviewBubble({ text }: { text: string }) {
  return (
    <div className="mt-1 flex items-start gap-1">
      <span
        aria-hidden
        className="mt-0 ml-2 h-4 w-3 shrink-0 rounded-bl-md border-b-2 border-l-2 border-neutral-300"
      />
      <p className="line-clamp-2 rounded-xl bg-neutral-100 px-3 py-2 text-sm whitespace-pre-line text-neutral-700">
        {text}
      </p>
    </div>
  );
}
