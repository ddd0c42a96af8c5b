/** Shown in the title bar while a recording runs, whichever page is open. */
export function RecordingIndicator() {
  return (
    <div className="ml-1 flex items-center gap-1.5 rounded-full bg-red-50 px-2 py-1 text-xs font-medium text-red-700">
      <span className="size-2 animate-pulse rounded-full bg-red-600" aria-hidden />
      Recording
    </div>
  );
}
