import { Check, Loader2 } from "lucide-react";
import { useEffect, useState } from "react";
import { activeProcessingStep, PROCESSING_STEPS } from "../lib/processing-steps";

const HEADING_GRADIENT =
  "linear-gradient(90deg, #EB4B57 0%, #C45ABE 30%, #8676E5 60%, #528CF3 100%)";

/** The account of the backend's work while a recording is being summarised. */
export function ProcessingSteps({
  processingStartedAt,
  duration,
}: {
  processingStartedAt?: number;
  duration: number;
}) {
  const [active, setActive] = useState(() =>
    activeProcessingStep(processingStartedAt, duration, Date.now()),
  );
  useEffect(() => {
    const tick = () => setActive(activeProcessingStep(processingStartedAt, duration, Date.now()));
    tick();
    const timer = setInterval(tick, 1000);
    return () => clearInterval(timer);
  }, [processingStartedAt, duration]);

  return (
    <div className="flex flex-col gap-2" role="status">
      <p
        className="bg-clip-text font-serif text-xl text-transparent italic"
        style={{ backgroundImage: HEADING_GRADIENT }}
      >
        Summarizing Your Recording Into Notes
      </p>
      <ul className="flex flex-col gap-1 text-sm">
        {PROCESSING_STEPS.slice(0, active + 1).map((step, index) => (
          <li key={step.done} className="animate-in fade-in flex items-center gap-2 duration-300">
            {index < active ? (
              <>
                <Check className="size-4 text-neutral-400" aria-hidden />
                <span className="text-neutral-400">{step.done}</span>
              </>
            ) : (
              <>
                <Loader2 className="size-4 animate-spin text-blue-500" aria-hidden />
                <span className="text-neutral-800">{step.active}</span>
              </>
            )}
          </li>
        ))}
      </ul>
    </div>
  );
}
