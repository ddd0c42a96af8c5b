import { useEffect, useState } from "react";

/**
 * Mounts at once and shows two frames later (so the entry transition runs); hides at once
 * and unmounts once the exit transition is over.
 */
export function useFadeMount(open: boolean, exitMs = 250): { mounted: boolean; visible: boolean } {
  const [mounted, setMounted] = useState(open);
  const [shown, setShown] = useState(false);
  if (open && !mounted) setMounted(true);
  useEffect(() => {
    if (!open) {
      const timer = setTimeout(() => {
        setMounted(false);
        setShown(false);
      }, exitMs);
      return () => clearTimeout(timer);
    }
    let second = 0;
    const first = requestAnimationFrame(() => {
      second = requestAnimationFrame(() => setShown(true));
    });
    return () => {
      cancelAnimationFrame(first);
      cancelAnimationFrame(second);
    };
  }, [open, exitMs]);
  return { mounted: mounted || open, visible: open && shown };
}
