import { useContext, useEffect } from "react";
import {
  TitleBarControlsSettersContext,
  type TitleBarControlsSetters,
} from "./useTitleBarControls";

function useSetters(): TitleBarControlsSetters {
  const setters = useContext(TitleBarControlsSettersContext);
  if (!setters) {
    throw new Error("useTitleBarControlsContext must be used within a TitleBarControlsProvider");
  }
  return setters;
}

/** Dims the title bar while `active`, as a modal over the page would; lifted on unmount too. */
export function useTitleBarDimmed(active: boolean): void {
  const { setDimmed } = useSetters();
  useEffect(() => {
    if (!active) return;
    setDimmed(true);
    return () => setDimmed(false);
  }, [active, setDimmed]);
}

/** Gives the title bar a white background while `active` (a full-screen view under it). */
export function useTitleBarWhite(active: boolean): void {
  const { setForceWhiteBg } = useSetters();
  useEffect(() => {
    if (!active) return;
    setForceWhiteBg(true);
    return () => setForceWhiteBg(false);
  }, [active, setForceWhiteBg]);
}
