import { useCallback, useMemo, useState, type ReactNode } from "react";
import { SidebarContext } from "../hooks/useSidebar";
import { initialSidebarCollapsed, storeSidebarCollapsed } from "../lib/sidebar-state";

/** Whether the main page's sidebar is collapsed; the choice survives restarts. */
export function SidebarProvider({ children }: { children: ReactNode }) {
  const [isCollapsed, setCollapsed] = useState(() =>
    initialSidebarCollapsed(window.innerWidth, localStorage),
  );
  const toggle = useCallback(() => {
    setCollapsed((collapsed) => {
      storeSidebarCollapsed(localStorage, !collapsed);
      return !collapsed;
    });
  }, []);
  const value = useMemo(() => ({ isCollapsed, toggle }), [isCollapsed, toggle]);
  return <SidebarContext.Provider value={value}>{children}</SidebarContext.Provider>;
}
