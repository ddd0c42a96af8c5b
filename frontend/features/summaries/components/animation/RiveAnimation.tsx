import { useEffect, useRef, useState, type ReactNode } from "react";
import { loadRive, type RiveHandle } from "../../lib/rive-runtime";

export const TRIGGER_START_DELAY_MS = 60;
export const TRIGGER_INTERVAL_MS = 120;

export interface RiveAnimationProps {
  src: string;
  width?: number;
  height?: number;
  className?: string;
  autoplay?: boolean;
  stateMachines?: string[];
  animations?: string[];
  triggers?: string[];
  /** Shown until the animation has loaded, and instead of it when it cannot load. */
  fallback?: ReactNode;
}

const NONE: string[] = [];

export function RiveAnimation({
  src,
  width = 240,
  height = 240,
  className,
  autoplay = true,
  stateMachines = NONE,
  animations = NONE,
  triggers = NONE,
  fallback,
}: RiveAnimationProps) {
  const canvas = useRef<HTMLCanvasElement>(null);
  const [loaded, setLoaded] = useState<string | null>(null);
  // Lists passed inline are new arrays on every render; their contents decide a reload.
  const machinesKey = stateMachines.join("\u0000");
  const animationsKey = animations.join("\u0000");
  const triggersKey = triggers.join("\u0000");

  useEffect(() => {
    if (!canvas.current) return;
    const timers: ReturnType<typeof setTimeout>[] = [];
    const machines = machinesKey === "" ? [] : machinesKey.split("\u0000");
    const named = animationsKey === "" ? [] : animationsKey.split("\u0000");
    const toFire = triggersKey === "" ? [] : triggersKey.split("\u0000");

    const fire = (handle: RiveHandle, name: string) => {
      try {
        handle.fireTrigger?.(name);
      } catch (error) {
        console.warn("Failed to fire Rive trigger", name, error);
      }
    };

    const handle: RiveHandle = loadRive({
      src,
      canvas: canvas.current,
      autoplay,
      ...(machines.length > 0 ? { stateMachines: machines } : {}),
      ...(named.length > 0 ? { animations: named } : {}),
      onLoad: () => {
        setLoaded(src);
        if (!autoplay) handle.pause();
        else if (named.length === 0 && handle.animationNames.length > 0) {
          try {
            handle.play(handle.animationNames[0]!);
          } catch (error) {
            console.warn("Failed to start default Rive animation:", error);
          }
        }
        if (toFire.length > 0) {
          timers.push(
            setTimeout(() => {
              toFire.forEach((name, i) => {
                if (i === 0) fire(handle, name);
                else timers.push(setTimeout(() => fire(handle, name), i * TRIGGER_INTERVAL_MS));
              });
            }, TRIGGER_START_DELAY_MS),
          );
        }
      },
      onLoadError: (error) => console.warn("Rive animation could not load:", src, error),
    });

    return () => {
      timers.forEach(clearTimeout);
      handle.cleanup();
    };
  }, [src, autoplay, machinesKey, animationsKey, triggersKey]);

  const showFallback = fallback !== undefined && loaded !== src;
  return (
    <div className={className} style={{ width, height, overflow: "visible", position: "relative" }}>
      <canvas
        ref={canvas}
        width={width}
        height={height}
        style={{ width, height, visibility: showFallback ? "hidden" : "visible" }}
      />
      {showFallback && (
        <div className="absolute inset-0 flex items-center justify-center">{fallback}</div>
      )}
    </div>
  );
}
