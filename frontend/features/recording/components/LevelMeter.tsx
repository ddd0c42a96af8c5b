import { useEffect, useRef, useState } from "react";
import { classNames } from "../../../shared/lib/class-names";
import { levelBarHeights, RESTING_BAR_HEIGHT } from "../lib/recording-pill";

interface LevelMeterProps {
  isActive: boolean;
  isPaused?: boolean;
  /** 0 ... 1. */
  level?: number;
  barCount?: number;
}

const REFRESH_MS = 80;

/** A few bars that move with the audio level while a recording runs. */
export function LevelMeter({
  isActive,
  isPaused = false,
  level = 0,
  barCount = 5,
}: LevelMeterProps) {
  const moving = isActive && !isPaused;
  const [heights, setHeights] = useState(() => Array<number>(barCount).fill(RESTING_BAR_HEIGHT));
  // The bars follow the latest level on their own beat, not on every level update.
  const latestLevel = useRef(level);
  useEffect(() => {
    latestLevel.current = level;
  }, [level]);

  useEffect(() => {
    if (!moving) return;
    const timer = setInterval(
      () => setHeights(levelBarHeights(latestLevel.current, barCount)),
      REFRESH_MS,
    );
    return () => clearInterval(timer);
  }, [moving, barCount]);
  const shown = moving ? heights : Array<number>(barCount).fill(RESTING_BAR_HEIGHT);

  return (
    <div
      className={classNames("flex h-4 items-end gap-0.5", { "opacity-30": !isActive })}
      data-testid="level-meter"
      aria-hidden
    >
      {shown.map((height, index) => (
        <span
          key={index}
          className={classNames("w-[3px] rounded-full transition-[height] duration-75", {
            "bg-yellow-500": isPaused,
            "bg-green-500": !isPaused,
          })}
          data-height={height}
          style={{ height: `${Math.min(100, height)}%` }}
        />
      ))}
    </div>
  );
}
