const bar = "animate-pulse rounded bg-neutral-200";

/** The recording page's shape while its first data loads. */
export function RecordingPageSkeleton() {
  return (
    <div
      className="mx-auto flex w-full max-w-3xl flex-col gap-8 px-6 py-8"
      aria-busy="true"
      data-testid="recording-page-skeleton"
    >
      <div className="flex flex-col gap-3">
        <div className={`${bar} h-8 w-2/3`} />
        <div className={`${bar} h-8 w-1/2`} />
        <div className="flex gap-6">
          {[0, 1].map((i) => (
            <div key={i} className="flex items-center gap-2">
              <div className={`${bar} size-4 rounded-full`} />
              <div className={`${bar} h-3 w-24`} />
            </div>
          ))}
        </div>
        <div className={`${bar} h-3 w-full`} />
        <div className={`${bar} h-3 w-full`} />
        <div className="flex gap-2">
          {[0, 1, 2].map((i) => (
            <div key={i} className={`${bar} h-6 w-20 rounded-full`} />
          ))}
        </div>
      </div>
      <div className="flex gap-6">
        {[0, 1, 2, 3].map((i) => (
          <div key={i} className="flex items-center gap-2">
            <div className={`${bar} size-4`} />
            <div className={`${bar} h-3 w-16`} />
          </div>
        ))}
      </div>
      {[0, 1, 2].map((section) => (
        <div key={section} className="flex flex-col gap-2">
          <div className={`${bar} h-5 w-1/3`} />
          <div className={`${bar} h-3 w-full`} />
          <div className={`${bar} h-3 w-11/12`} />
          <div className={`${bar} h-3 w-4/5`} />
        </div>
      ))}
    </div>
  );
}
