import { isDesktopShell, listen, onOpenUrl, type UnlistenFn } from "@shell";
import { useEffect, useRef } from "react";

export interface DesktopEventHandlers {
  onDeepLink(address: string): void;
  onMenuLogout(): void;
}

/**
 * The desktop shell's deep links (those the app was started with, those opened while it runs,
 * and those a second start hands over) and the menu's sign-out. Nothing in a browser.
 */
export function useDesktopEvents(handlers: DesktopEventHandlers): void {
  const latest = useRef(handlers);
  useEffect(() => {
    latest.current = handlers;
  });

  useEffect(() => {
    if (!isDesktopShell()) return;
    let mounted = true;
    const unlisteners: UnlistenFn[] = [];
    const keep = (unlisten: UnlistenFn) => {
      if (mounted) unlisteners.push(unlisten);
      else unlisten();
    };
    const deliver = (address: string | undefined) => {
      if (mounted && address) latest.current.onDeepLink(address);
    };
    void (async () => {
      try {
        keep(await onOpenUrl((urls) => deliver(urls[0])));
        if (!mounted) return;
        keep(await listen<string>("deep-link-received", (event) => deliver(event.payload)));
        if (!mounted) return;
        keep(
          await listen("menu-logout", () => {
            if (!mounted) return;
            console.info("Menu logout triggered");
            latest.current.onMenuLogout();
          }),
        );
      } catch (error) {
        console.error("[Auth] Could not listen to the desktop shell's events:", error);
      }
    })();
    return () => {
      mounted = false;
      unlisteners.forEach((unlisten) => unlisten());
    };
  }, []);
}
