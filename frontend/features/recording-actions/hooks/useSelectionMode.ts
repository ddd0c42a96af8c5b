import { useCallback, useEffect, useState } from "react";

export type SelectionIntent = "export" | "merge" | "delete";

export interface SelectionMode {
  active: boolean;
  intent: SelectionIntent | null;
  selectedIds: Set<string>;
  start(intent: SelectionIntent): void;
  toggle(id: string): void;
  exit(): void;
}

/**
 * The library's selection: started for one intent, emptied whenever it starts or ends, ended by
 * Escape anywhere and when `enabled` turns false (the library view left).
 */
export function useSelectionMode(enabled: boolean, beforeStart?: () => void): SelectionMode {
  const [active, setActive] = useState(false);
  const [intent, setIntent] = useState<SelectionIntent | null>(null);
  const [selectedIds, setSelectedIds] = useState<Set<string>>(new Set());

  const exit = useCallback(() => {
    setActive(false);
    setIntent(null);
    setSelectedIds(new Set());
  }, []);

  const start = useCallback(
    (next: SelectionIntent) => {
      beforeStart?.();
      // After the menu that asked has closed.
      requestAnimationFrame(() => {
        setIntent(next);
        setSelectedIds(new Set());
        setActive(true);
      });
    },
    [beforeStart],
  );

  const toggle = useCallback((id: string) => {
    setSelectedIds((current) => {
      const next = new Set(current);
      if (next.has(id)) next.delete(id);
      else next.add(id);
      return next;
    });
  }, []);

  useEffect(() => {
    if (!active) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") exit();
    };
    document.addEventListener("keydown", onKey);
    return () => document.removeEventListener("keydown", onKey);
  }, [active, exit]);

  if (!enabled && (active || intent !== null || selectedIds.size > 0)) exit();

  return { active, intent, selectedIds, start, toggle, exit };
}
