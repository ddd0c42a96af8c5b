import { useEffect, useState } from "react";
import { WINDOW_EVENTS } from "../lib/window-events";

/** The width of the docked Ask panel, which the title bar leaves free; 0 while it is closed. */
export function useAskPanelWidth(): number {
  const [width, setWidth] = useState(0);
  useEffect(() => {
    const onWidth = (event: Event) => {
      const detail = (event as CustomEvent<unknown>).detail;
      setWidth(typeof detail === "number" && detail > 0 ? detail : 0);
    };
    window.addEventListener(WINDOW_EVENTS.askPanelWidth, onWidth);
    return () => window.removeEventListener(WINDOW_EVENTS.askPanelWidth, onWidth);
  }, []);
  return width;
}
