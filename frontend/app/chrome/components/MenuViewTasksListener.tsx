import { isDesktopShell, listen, type UnlistenFn } from "@shell";
import { useEffect, useRef } from "react";
import { useNavigate } from "react-router";

/** The application menu's "View tasks": opens the tasks page. Mounted inside the router. */
export function MenuViewTasksListener() {
  const navigate = useNavigate();
  const latest = useRef(navigate);
  useEffect(() => {
    latest.current = navigate;
  }, [navigate]);

  useEffect(() => {
    if (!isDesktopShell()) return;
    let active = true;
    let unlisten: UnlistenFn | undefined;
    listen("menu-view-tasks", () => {
      console.info("Menu view tasks triggered");
      void latest.current("/app/tasks");
    })
      .then((stop) => (active ? (unlisten = stop) : stop()))
      .catch((error: unknown) => console.warn("[Menu] Cannot hear the menu's events:", error));
    return () => {
      active = false;
      unlisten?.();
    };
  }, []);
  return null;
}
