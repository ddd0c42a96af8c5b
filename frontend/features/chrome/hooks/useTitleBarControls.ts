import { createContext, useContext, useEffect, type ReactNode } from "react";

export interface TitleBarControlsSetters {
  setControls(controls: ReactNode | null): void;
  setDimmed(dimmed: boolean): void;
  setForceWhiteBg(white: boolean): void;
}

export interface TitleBarControlsContextValue extends TitleBarControlsSetters {
  /** The current page's own controls for the right end of the title bar. */
  controls: ReactNode | null;
  /** Covers the bar with a translucent layer, for pages that show a modal. */
  dimmed: boolean;
  forceWhiteBg: boolean;
}

export const TitleBarControlsContext = createContext<TitleBarControlsContextValue | null>(null);

// The setters apart: a page that registers controls must not re-render when they change, or
// registering a freshly made element would never settle.
export const TitleBarControlsSettersContext = createContext<TitleBarControlsSetters | null>(null);

export function useTitleBarControlsContext(): TitleBarControlsContextValue {
  const value = useContext(TitleBarControlsContext);
  if (!value) {
    throw new Error("useTitleBarControlsContext must be used within a TitleBarControlsProvider");
  }
  return value;
}

/** Shows `controls` in the title bar while the calling page is mounted. */
export function useTitleBarControls(controls: ReactNode | null): void {
  const setters = useContext(TitleBarControlsSettersContext);
  if (!setters) {
    throw new Error("useTitleBarControlsContext must be used within a TitleBarControlsProvider");
  }
  const { setControls } = setters;
  useEffect(() => {
    setControls(controls);
  }, [controls, setControls]);
  useEffect(() => () => setControls(null), [setControls]);
}
