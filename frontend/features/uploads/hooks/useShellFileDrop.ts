import { getCurrentWindow, isDesktopShell, type DragDropEvent } from "@shell";
import { useEffect, useRef } from "react";

/**
 * Follows the shell's drag-and-drop events of this window while `enabled`. The three
 * listeners come and go together, also when the component goes away while they are still
 * being registered.
 */
export function useShellFileDrop(enabled: boolean, onEvent: (event: DragDropEvent) => void): void {
  const handler = useRef(onEvent);
  useEffect(() => {
    handler.current = onEvent;
  });
  useEffect(() => {
    if (!enabled || !isDesktopShell()) return;
    let active = true;
    let unlisten: (() => void) | undefined;
    getCurrentWindow()
      .onDragDropEvent((event) => {
        if (active) handler.current(event);
      })
      .then((stop) => (active ? (unlisten = stop) : stop()))
      .catch((error: unknown) => console.warn("[FileDrop] Could not listen to file drops:", error));
    return () => {
      active = false;
      unlisten?.();
    };
  }, [enabled]);
}
