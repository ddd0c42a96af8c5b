import { MoreHorizontal } from "lucide-react";
import { useCallback, useEffect, useLayoutEffect, useRef, useState, type ReactNode } from "react";
import { createPortal } from "react-dom";
import { ROW_MENU_WIDTH, rowMenuPosition } from "../lib/menu-position";

export interface RowMenuItem {
  label: string;
  onSelect: () => void;
  danger?: boolean;
}

export interface RowMenuProps {
  label: string;
  open: boolean;
  onOpenChange: (open: boolean) => void;
  items: RowMenuItem[];
  icon?: ReactNode;
}

/** A row's menu button and its pop-up, which follows the button while the window moves. */
export function RowMenu({ label, open, onOpenChange, items, icon }: RowMenuProps) {
  const button = useRef<HTMLButtonElement>(null);
  const menu = useRef<HTMLDivElement>(null);
  const [position, setPosition] = useState<{ top: number; left: number } | null>(null);

  const place = useCallback(() => {
    if (!button.current) return;
    const box = button.current.getBoundingClientRect();
    const height = menu.current?.offsetHeight ?? 0;
    setPosition(
      rowMenuPosition(box, height, { width: window.innerWidth, height: window.innerHeight }),
    );
  }, []);

  useLayoutEffect(() => {
    if (open) place();
  }, [open, place]);

  useEffect(() => {
    if (!open) return;
    window.addEventListener("resize", place);
    window.addEventListener("scroll", place, true);
    // Attached a tick later, so the click that opened the menu does not close it.
    const outside = (event: MouseEvent) => {
      const target = event.target as Node;
      if (menu.current?.contains(target) || button.current?.contains(target)) return;
      onOpenChange(false);
    };
    const timer = setTimeout(() => document.addEventListener("mousedown", outside), 0);
    return () => {
      clearTimeout(timer);
      window.removeEventListener("resize", place);
      window.removeEventListener("scroll", place, true);
      document.removeEventListener("mousedown", outside);
    };
  }, [open, place, onOpenChange]);

  return (
    <>
      <button
        ref={button}
        type="button"
        aria-label={label}
        aria-haspopup="menu"
        aria-expanded={open}
        onClick={(event) => {
          event.stopPropagation();
          onOpenChange(!open);
        }}
        className="rounded-full p-1 text-neutral-500 hover:bg-neutral-100"
      >
        {icon ?? <MoreHorizontal size={16} aria-hidden />}
      </button>
      {open &&
        createPortal(
          <div
            ref={menu}
            role="menu"
            style={{
              position: "fixed",
              width: ROW_MENU_WIDTH,
              top: position?.top ?? 0,
              left: position?.left ?? 0,
              visibility: position ? "visible" : "hidden",
            }}
            className="z-[110] flex flex-col rounded-xl border border-neutral-200 bg-white py-1 shadow-lg"
          >
            {items.map((item) => (
              <button
                key={item.label}
                type="button"
                role="menuitem"
                onClick={(event) => {
                  event.stopPropagation();
                  onOpenChange(false);
                  item.onSelect();
                }}
                className={`px-3 py-2 text-left text-sm hover:bg-neutral-50 ${item.danger ? "text-red-600" : "text-neutral-800"}`}
              >
                {item.label}
              </button>
            ))}
          </div>,
          document.body,
        )}
    </>
  );
}
