import { createContext, useContext } from "react";

export interface SidebarContextValue {
  isCollapsed: boolean;
  toggle(): void;
}

export const SidebarContext = createContext<SidebarContextValue | null>(null);

export function useSidebar(): SidebarContextValue {
  const value = useContext(SidebarContext);
  if (!value) throw new Error("useSidebar must be used within a SidebarProvider");
  return value;
}
