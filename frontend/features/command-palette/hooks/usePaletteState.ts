import { useCallback, useEffect, useRef, useState } from "react";
import type { PaletteView } from "../lib/palette-view";

export const PALETTE_CLOSE_MS = 150;

export interface PaletteState {
  open: boolean;
  closing: boolean;
  view: PaletteView;
  texts: Record<PaletteView, string>;
  highlights: Record<PaletteView, number>;
}

const INITIAL: PaletteState = {
  open: false,
  closing: false,
  view: "root",
  texts: { root: "", recordings: "", chats: "", actions: "" },
  highlights: { root: -1, recordings: 0, chats: 0, actions: -1 },
};

/**
 * The palette's state, held by the page so it outlives the page's view changes. Closing lets
 * the 150 ms fade run before everything is reset; opening again within it keeps what was typed.
 */
export function usePaletteState(viewOnOpen: () => PaletteView) {
  const [state, setState] = useState<PaletteState>(INITIAL);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const latest = useRef(state);
  useEffect(() => {
    latest.current = state;
  });
  useEffect(() => () => void (timer.current && clearTimeout(timer.current)), []);

  const openPalette = useCallback(
    (view?: PaletteView) => {
      if (timer.current) clearTimeout(timer.current);
      timer.current = null;
      setState((now) => ({ ...now, open: true, closing: false, view: view ?? viewOnOpen() }));
    },
    [viewOnOpen],
  );

  const closePalette = useCallback(() => {
    const now = latest.current;
    if (!now.open || now.closing) return;
    latest.current = { ...now, closing: true };
    setState((current) => ({ ...current, closing: true }));
    timer.current = setTimeout(() => {
      timer.current = null;
      setState(INITIAL);
    }, PALETTE_CLOSE_MS);
  }, []);

  const setView = useCallback((view: PaletteView) => setState((now) => ({ ...now, view })), []);
  const setText = useCallback(
    (view: PaletteView, text: string) =>
      setState((now) => ({ ...now, texts: { ...now.texts, [view]: text } })),
    [],
  );
  const setHighlight = useCallback(
    (view: PaletteView, index: number) =>
      setState((now) =>
        now.highlights[view] === index
          ? now
          : { ...now, highlights: { ...now.highlights, [view]: index } },
      ),
    [],
  );

  return { state, openPalette, closePalette, setView, setText, setHighlight };
}

export type PaletteControls = ReturnType<typeof usePaletteState>;
