import { useEffect, useRef } from "react";

/** Ctrl+K (Cmd+K on a Mac keyboard) anywhere on the page: open when closed, close when open. */
export function usePaletteShortcut(onToggle: () => void) {
  const latest = useRef(onToggle);
  useEffect(() => {
    latest.current = onToggle;
  });
  useEffect(() => {
    const key = (event: KeyboardEvent) => {
      if (!(event.ctrlKey || event.metaKey) || event.key.toLowerCase() !== "k") return;
      event.preventDefault();
      latest.current();
    };
    window.addEventListener("keydown", key);
    return () => window.removeEventListener("keydown", key);
  }, []);
}
