import type { ReactNode } from "react";
import { RiveAnimation } from "./RiveAnimation";

export interface AnimatedEmptyStateProps {
  animationSrc: string;
  title: string;
  description?: string;
  cta?: ReactNode;
  width?: number;
  height?: number;
  stateMachines?: string[];
  animations?: string[];
  triggers?: string[];
  /** A still picture for while the animation loads, or when it is not available. */
  fallback?: ReactNode;
}

export function AnimatedEmptyState({
  animationSrc,
  title,
  description,
  cta,
  width = 140,
  height = 140,
  stateMachines,
  animations,
  triggers,
  fallback,
}: AnimatedEmptyStateProps) {
  return (
    <div className="flex flex-col items-center justify-center gap-3 py-12 text-center">
      <RiveAnimation
        src={animationSrc}
        width={width}
        height={height}
        stateMachines={stateMachines}
        animations={animations}
        triggers={triggers}
        fallback={fallback}
      />
      <h3 className="text-base font-semibold text-neutral-900">{title}</h3>
      {description && <p className="max-w-sm text-sm text-neutral-500">{description}</p>}
      {cta}
    </div>
  );
}
