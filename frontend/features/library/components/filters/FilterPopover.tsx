import { CalendarDays, ChevronLeft, ChevronRight, Tag } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { type FilterPopoverProps, isFilterActive } from "../../../chrome";
import { toastError } from "../../../../shared/lib/toasts";
import type { RecordingTag } from "../../../../shared/types/recording";
import { fetchTags } from "../../api/tags";
import { clearedFilter, toggleFilterDay } from "../../lib/filter-edits";
import { FilterCalendar } from "./FilterCalendar";
import { FilterLabels } from "./FilterLabels";

type View = "root" | "date" | "label";

function placeBelow(anchor: HTMLElement | null) {
  if (!anchor) return { top: 56, right: 16 };
  const box = anchor.getBoundingClientRect();
  return { top: box.bottom + 6, right: window.innerWidth - box.right };
}

/** The title bar's filter editor: a day and labels; every change goes out as a whole filter. */
export function FilterPopover({ anchor, filter, onChange, onClose }: FilterPopoverProps) {
  const [view, setView] = useState<View>("root");
  const [labels, setLabels] = useState<RecordingTag[] | null>(null);
  // Measured once: the popover stays where it opened.
  const [place] = useState(() => placeBelow(anchor));
  const panel = useRef<HTMLDivElement>(null);

  useEffect(() => {
    let live = true;
    fetchTags()
      .then((loaded) => live && setLabels(loaded))
      .catch(() => {
        if (!live) return;
        setLabels([]);
        toastError("Failed to load labels");
      });
    return () => {
      live = false;
    };
  }, []);

  const latest = useRef({ view, onClose });
  useEffect(() => {
    latest.current = { view, onClose };
  });
  useEffect(() => {
    const press = (event: MouseEvent) => {
      const target = event.target as Node;
      if (panel.current?.contains(target) || anchor?.contains(target)) return;
      latest.current.onClose();
    };
    const key = (event: KeyboardEvent) => {
      if (event.key !== "Escape" || event.defaultPrevented) return;
      if (latest.current.view === "root") latest.current.onClose();
      else setView("root");
    };
    // The bar behind moves the window on a press, and the page closes its menus on one: a
    // press inside the popover is the popover's alone.
    const own = (event: MouseEvent) => event.stopPropagation();
    const element = panel.current;
    element?.addEventListener("mousedown", own);
    document.addEventListener("mousedown", press);
    document.addEventListener("keydown", key);
    return () => {
      element?.removeEventListener("mousedown", own);
      document.removeEventListener("mousedown", press);
      document.removeEventListener("keydown", key);
    };
  }, [anchor]);

  return (
    <div
      ref={panel}
      role="dialog"
      aria-label="Filter recordings"
      data-no-drag
      className="fixed z-50 min-w-56 rounded-xl border border-neutral-200 bg-white py-1 shadow-lg"
      style={{ top: place.top, right: place.right }}
    >
      {view === "root" ? (
        <div className="flex flex-col">
          {(
            [
              ["date", "Date", CalendarDays],
              ["label", "Label", Tag],
            ] as const
          ).map(([target, label, Icon]) => (
            <button
              key={target}
              type="button"
              className="flex items-center gap-2 px-3 py-2 text-left text-sm hover:bg-neutral-50"
              onClick={() => setView(target)}
            >
              <Icon className="size-4 text-neutral-500" aria-hidden />
              <span className="flex-1">{label}</span>
              <ChevronRight className="size-4 text-neutral-400" aria-hidden />
            </button>
          ))}
          {isFilterActive(filter) && (
            <button
              type="button"
              className="mx-2 mt-1 border-t border-neutral-100 px-1 pt-2 pb-1 text-left text-sm text-red-600"
              onClick={() => {
                onChange(clearedFilter());
                setView("root");
              }}
            >
              Clear Filter
            </button>
          )}
        </div>
      ) : (
        <div className="flex flex-col">
          <button
            type="button"
            className="flex items-center gap-1 px-2 py-1 text-xs text-neutral-500 hover:text-neutral-900"
            onClick={() => setView("root")}
          >
            <ChevronLeft className="size-3.5" aria-hidden />
            {view === "date" ? "Date" : "Label"}
          </button>
          {view === "date" ? (
            <FilterCalendar
              selectedDay={filter.selectedDate}
              onSelect={(day) => onChange(toggleFilterDay(filter, day))}
            />
          ) : (
            <FilterLabels
              labels={labels}
              setLabels={(update) => setLabels((list) => update(list ?? []))}
              filter={filter}
              onFilterChange={onChange}
            />
          )}
        </div>
      )}
    </div>
  );
}
