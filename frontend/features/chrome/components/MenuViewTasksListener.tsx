import { isDesktopShell, listen } from "@shell";
import { useCallback, useEffect, useRef } from "react";
import { useNavigate } from "react-router";
import { useShellSubscription } from "../../../shared/hooks/useShellSubscription";

/** The application menu's "View tasks": opens the tasks page. Mounted inside the router. */
export function MenuViewTasksListener() {
  const navigate = useNavigate();
  const latest = useRef(navigate);
  useEffect(() => {
    latest.current = navigate;
  }, [navigate]);

  const subscribe = useCallback(
    () =>
      listen("menu-view-tasks", () => {
        console.info("Menu view tasks triggered");
        void latest.current("/app/tasks");
      }),
    [],
  );
  useShellSubscription(isDesktopShell() ? subscribe : null, "[Menu] Cannot hear the menu's events");
  return null;
}
