import { useCallback, useMemo, useState } from "react";

export type ChatPlacement = "collapsed" | "overlay" | "fullscreen";

export interface ChatPrefill {
  text: string;
  autoSend: boolean;
}

/** Where the page's chat is shown, the rewrite switch, and a text waiting for the panel. */
export function useChatDock() {
  const [placement, setPlacement] = useState<ChatPlacement>("collapsed");
  const [rewriteMode, setRewriteModeState] = useState(false);
  const [prefill, setPrefill] = useState<ChatPrefill | null>(null);

  const setRewriteMode = useCallback((on: boolean) => {
    setRewriteModeState(on);
    if (on) setPlacement("collapsed");
  }, []);
  const expand = useCallback((text: string | undefined, autoSend: boolean) => {
    if (text) setPrefill({ text, autoSend });
    setPlacement("overlay");
  }, []);

  return useMemo(
    () => ({
      placement,
      setPlacement,
      rewriteMode,
      setRewriteMode,
      prefill,
      setPrefill,
      clearPrefill: () => setPrefill(null),
      expand,
    }),
    [placement, rewriteMode, prefill, setRewriteMode, expand],
  );
}

export type ChatDockState = ReturnType<typeof useChatDock>;
