import { HelpCircle } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { classNames as cn } from "../../../shared/lib/class-names";
import { openExternalUrl } from "../../../shared/lib/open-external-url";
import { HELP_LINKS } from "../lib/help-links";
import "./help-menu.css";

/** How long the closing menu takes to fade before it leaves the page. */
export const HELP_MENU_CLOSE_MS = 200;
const ENTRY_STAGGER_MS = 30;

/** The round "Help" button in the page's corner and its menu of outside links. */
export function HelpMenu() {
  const [open, setOpen] = useState(false);
  // Kept on the page through the closing fade; a reopen during it keeps the same menu.
  const [mounted, setMounted] = useState(false);
  const root = useRef<HTMLDivElement>(null);

  const show = (next: boolean) => {
    if (next) setMounted(true);
    setOpen(next);
  };

  useEffect(() => {
    if (open) return;
    const timer = setTimeout(() => setMounted(false), HELP_MENU_CLOSE_MS);
    return () => clearTimeout(timer);
  }, [open]);

  useEffect(() => {
    if (!open) return;
    const closeOutside = (event: MouseEvent) => {
      if (!root.current?.contains(event.target as Node)) show(false);
    };
    document.addEventListener("mousedown", closeOutside);
    return () => document.removeEventListener("mousedown", closeOutside);
  }, [open]);

  return (
    <div ref={root} className="absolute bottom-5 left-5 z-30 flex flex-col items-start gap-2">
      {mounted && (
        <ul
          role="menu"
          aria-label="Help"
          className={cn(
            "flex min-w-56 flex-col gap-1 rounded-2xl border border-neutral-100 bg-white p-2 shadow-lg transition-opacity duration-200",
            open ? "opacity-100" : "opacity-0",
          )}
        >
          {HELP_LINKS.map(({ label, url }, index) => (
            <li
              key={label}
              role="none"
              className="help-menu-entry"
              style={{ animationDelay: `${index * ENTRY_STAGGER_MS}ms` }}
            >
              <button
                type="button"
                role="menuitem"
                className="w-full rounded-lg px-3 py-2 text-left text-sm text-neutral-800 hover:bg-neutral-100"
                onClick={() => {
                  show(false);
                  void openExternalUrl(url);
                }}
              >
                {label}
              </button>
            </li>
          ))}
        </ul>
      )}
      <button
        type="button"
        aria-label="Help"
        aria-expanded={open}
        aria-haspopup="menu"
        onClick={() => show(!open)}
        className={cn(
          "flex size-10 items-center justify-center rounded-full border border-neutral-200 bg-white text-neutral-700 shadow-md transition-transform duration-200 hover:bg-neutral-50",
          open && "rotate-90",
        )}
      >
        <HelpCircle className="size-5" aria-hidden />
      </button>
    </div>
  );
}
