// Resolves once the page has painted what it rendered so far: two animation frames, then a task.
// Large libraries fetched in the background (identity, analytics) compile and run on the page's
// only thread; started before the first screen has painted, they hold that screen back by
// seconds on a busy machine. A window that is not shown draws no frames, so a deadline starts
// them anyway.
const DEADLINE_MS = 1_000;

let painted: Promise<void> | null = null;

export function afterFirstPaint(): Promise<void> {
  painted ??= new Promise<void>((resolve) => {
    const done = () => setTimeout(resolve, 0);
    const deadline = setTimeout(resolve, DEADLINE_MS);
    if (typeof requestAnimationFrame !== "function") return;
    requestAnimationFrame(() =>
      requestAnimationFrame(() => {
        clearTimeout(deadline);
        done();
      }),
    );
  });
  return painted;
}

// What nobody waits for (analytics) starts a while later still: the frames right after the first
// one (its fonts arriving, a first click) then do not wait for a large library's compile.
const SETTLE_MS = 1_500;

let settled: Promise<void> | null = null;

export function afterFirstPaintSettled(): Promise<void> {
  settled ??= afterFirstPaint().then(
    () => new Promise<void>((resolve) => setTimeout(resolve, SETTLE_MS)),
  );
  return settled;
}
