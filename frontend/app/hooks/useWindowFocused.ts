import { getCurrentWindow, isDesktopShell, type UnlistenFn } from "@shell";
import { useEffect, useState } from "react";

/**
 * Whether the window has the focus: true at first, then as the page's focus events and, in the
 * shell, the window's own say.
 */
export function useWindowFocused(): boolean {
  const [focused, setFocused] = useState(true);
  useEffect(() => {
    const onFocus = () => setFocused(true);
    const onBlur = () => setFocused(false);
    window.addEventListener("focus", onFocus);
    window.addEventListener("blur", onBlur);
    let mounted = true;
    let unlisten: UnlistenFn | undefined;
    if (isDesktopShell()) {
      getCurrentWindow()
        .onFocusChanged(setFocused)
        .then((stop) => (mounted ? (unlisten = stop) : stop()))
        .catch((error: unknown) => console.warn("[Window] Focus events unavailable:", error));
    }
    return () => {
      mounted = false;
      window.removeEventListener("focus", onFocus);
      window.removeEventListener("blur", onBlur);
      unlisten?.();
    };
  }, []);
  return focused;
}
