export function MindMapEmptyState() {
  return (
    <div className="flex h-full flex-col items-center justify-center gap-1 p-8 text-center">
      <p className="text-base font-medium text-neutral-800">No Summary Found.</p>
      <p className="text-sm text-neutral-500">Generate a summary to see the mind map</p>
    </div>
  );
}
