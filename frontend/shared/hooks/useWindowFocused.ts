import { getCurrentWindow, isDesktopShell } from "@shell";
import { useCallback, useEffect, useState } from "react";
import { useShellSubscription } from "./useShellSubscription";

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
    return () => {
      window.removeEventListener("focus", onFocus);
      window.removeEventListener("blur", onBlur);
    };
  }, []);
  const subscribe = useCallback(() => getCurrentWindow().onFocusChanged(setFocused), []);
  useShellSubscription(isDesktopShell() ? subscribe : null, "[Window] Focus events unavailable");
  return focused;
}
