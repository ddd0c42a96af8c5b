import { useEffect, useState } from "react";

/**
 * Whether an element that animates out should still be in the layout: true while `visible`,
 * and for `leaveMs` after it turns false, so its leaving transition can play.
 */
export function usePresence(visible: boolean, leaveMs: number): boolean {
  const [previous, setPrevious] = useState(visible);
  const [leaving, setLeaving] = useState(false);
  if (visible !== previous) {
    setPrevious(visible);
    setLeaving(!visible);
  }
  useEffect(() => {
    if (!leaving) return;
    const timer = setTimeout(() => setLeaving(false), leaveMs);
    return () => clearTimeout(timer);
  }, [leaving, leaveMs]);
  return visible || leaving;
}
