import { useEffect, useRef } from "react";
import { MENU_TOGGLE_ATTRIBUTE } from "../../chrome";

export interface LibraryMenuItem {
  label: string;
  /** Absent while the action has not arrived yet: the entry shows, disabled. */
  onSelect?(): void;
}

export const LIBRARY_MENU_LABELS = [
  "Import Recording",
  "Export Multiple",
  "Merge Multiple",
  "Delete Multiple",
] as const;

/** The title bar menu's entries for the library; a press outside closes it. */
export function LibraryMenu({ items, onClose }: { items: LibraryMenuItem[]; onClose(): void }) {
  const menu = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const press = (event: MouseEvent) => {
      const target = event.target as Element;
      // The bar's menu button toggles the menu itself: closing here would reopen it on click.
      if (target.closest?.(`[${MENU_TOGGLE_ATTRIBUTE}]`)) return;
      if (menu.current && !menu.current.contains(target)) onClose();
    };
    document.addEventListener("mousedown", press);
    return () => document.removeEventListener("mousedown", press);
  }, [onClose]);
  return (
    <div
      ref={menu}
      role="menu"
      aria-label="Library"
      className="absolute top-2 right-4 z-30 flex w-52 flex-col rounded-xl border border-neutral-200 bg-white py-1 shadow-lg"
    >
      {items.map((item) => (
        <button
          key={item.label}
          type="button"
          role="menuitem"
          disabled={!item.onSelect}
          title={item.onSelect ? undefined : "not available yet"}
          className="px-3 py-2 text-left text-sm text-neutral-800 hover:bg-neutral-50 disabled:text-neutral-400"
          onClick={() => {
            onClose();
            item.onSelect?.();
          }}
        >
          {item.label}
        </button>
      ))}
    </div>
  );
}
