import { getCurrentWindow, isDesktopShell, listen } from "@shell";
import { useCallback, useEffect, useRef, useState, type MouseEvent } from "react";
import { isDragSpace } from "../../../shared/lib/drag-space";
import { useShellSubscription } from "../../../shared/hooks/useShellSubscription";

/**
 * The window operations of a custom title bar: dragging the window by the bar and
 * double-clicking it to maximise or restore. Nothing in browser mode.
 */
export function useWindowFrameControls() {
  const desktop = isDesktopShell();
  const maximized = useRef(false);

  const readMaximized = useCallback(() => {
    getCurrentWindow()
      .isMaximized()
      .then((value) => (maximized.current = value))
      .catch((error: unknown) => console.warn("[TitleBar] Cannot read the window state:", error));
  }, []);

  useEffect(() => {
    if (desktop) readMaximized();
  }, [desktop, readMaximized]);

  const subscribeToResize = useCallback(
    () => getCurrentWindow().onResized(() => readMaximized()),
    [readMaximized],
  );
  useShellSubscription(
    desktop ? subscribeToResize : null,
    "[TitleBar] Cannot follow window resizes",
  );

  const onMouseDown = useCallback(
    (event: MouseEvent<HTMLElement>) => {
      if (!desktop || event.button !== 0) return;
      if (!isDragSpace(event)) return;
      const window = getCurrentWindow();
      // The second press of a double click: a drag started by the first must not swallow it.
      const action =
        event.detail >= 2
          ? maximized.current
            ? window.unmaximize()
            : window.maximize()
          : window.startDragging();
      action.catch((error: unknown) => console.warn("[TitleBar] Window operation failed:", error));
    },
    [desktop],
  );

  return { onMouseDown };
}

/** The window's full-screen state: read at mount, then as the native side reports it (macOS). */
export function useFullscreen(listenForChanges: boolean): boolean {
  const [fullscreen, setFullscreen] = useState(false);
  const desktop = isDesktopShell();
  useEffect(() => {
    if (!desktop || !listenForChanges) return;
    let active = true;
    getCurrentWindow()
      .isFullscreen()
      .then((value) => active && setFullscreen(value))
      .catch((error: unknown) => console.warn("[TitleBar] Cannot read full screen:", error));
    return () => {
      active = false;
    };
  }, [desktop, listenForChanges]);
  const subscribe = useCallback(
    () => listen<boolean>("fullscreen-changed", (event) => setFullscreen(event.payload)),
    [],
  );
  useShellSubscription(
    desktop && listenForChanges ? subscribe : null,
    "[TitleBar] Cannot follow full screen",
  );
  return fullscreen;
}
