import type { ReactNode } from "react";
import { useWindowFocused } from "../../../shared/hooks/useWindowFocused";

/** Fills the window; styles dim an unfocused window through the attribute. */
export function WindowFrame({ children }: { children: ReactNode }) {
  const focused = useWindowFocused();
  return (
    <div className="flex h-full flex-col" data-window-focused={focused ? "true" : "false"}>
      {children}
    </div>
  );
}
