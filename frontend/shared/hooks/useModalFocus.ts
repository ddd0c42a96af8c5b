import { useEffect, useRef, type RefObject } from "react";

// Open modals, oldest first: a modal opened from another one takes Escape and Tab from it.
const openModals: Array<RefObject<HTMLElement | null>> = [];

const FOCUSABLE =
  'a[href], button:not([disabled]), input:not([disabled]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

function keepTabInside(panel: HTMLElement, event: KeyboardEvent) {
  const stops = [...panel.querySelectorAll<HTMLElement>(FOCUSABLE)];
  const first = stops[0];
  const last = stops[stops.length - 1];
  if (!first || !last) {
    event.preventDefault();
    panel.focus();
    return;
  }
  const active = document.activeElement;
  if (event.shiftKey && (active === first || active === panel || !panel.contains(active))) {
    event.preventDefault();
    last.focus();
  } else if (!event.shiftKey && (active === last || !panel.contains(active))) {
    event.preventDefault();
    first.focus();
  }
}

/**
 * Moves the focus into a modal as it opens (unless a field inside took it already), keeps Tab
 * inside, closes on Escape (where `onEscape` is given), and (unless told not to) gives the focus
 * back to where it was once the modal is gone.
 * Only the topmost open modal answers; a key a child handled (default prevented) is left alone,
 * and an Escape taken here is marked handled so that the page's own Escape (leaving full screen,
 * closing a palette) waits for the next press.
 */
export function useModalFocus(
  panel: RefObject<HTMLElement | null>,
  onEscape: (() => void) | undefined,
  returnFocus = true,
) {
  const escape = useRef(onEscape);
  useEffect(() => {
    escape.current = onEscape;
  });
  useEffect(() => {
    const before = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    openModals.push(panel);
    const own = panel.current;
    if (own && !own.contains(document.activeElement)) own.focus();
    const onKey = (event: KeyboardEvent) => {
      if (event.defaultPrevented || openModals[openModals.length - 1] !== panel) return;
      if (event.key === "Escape" && escape.current) {
        event.preventDefault();
        escape.current();
      } else if (event.key === "Tab" && panel.current) keepTabInside(panel.current, event);
    };
    document.addEventListener("keydown", onKey);
    return () => {
      document.removeEventListener("keydown", onKey);
      openModals.splice(openModals.indexOf(panel), 1);
      if (returnFocus && before?.isConnected) before.focus();
    };
  }, [panel, returnFocus]);
}
