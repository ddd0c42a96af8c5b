import { forwardRef, useEffect, useImperativeHandle, useRef, useState } from "react";
import { classNames } from "../../../../shared/lib/class-names";
import type { SlashCommand } from "../../lib/slash-commands";

export interface SlashCommandMenuProps {
  items: SlashCommand[];
  command: (item: SlashCommand) => void;
}

export interface SlashCommandMenuHandle {
  onKeyDown: (event: KeyboardEvent) => boolean;
}

const SCROLL_MARGIN_PX = 4;

export const SlashCommandMenu = forwardRef<SlashCommandMenuHandle, SlashCommandMenuProps>(
  function SlashCommandMenu({ items, command }, ref) {
    const [selected, setSelected] = useState({ items, index: 0 });
    const index = selected.items === items ? selected.index : 0;
    // Keyboard navigation moves the list under a still mouse; hover must not take over then.
    const mouseActive = useRef(true);
    const list = useRef<HTMLDivElement>(null);

    const select = (next: number) => {
      setSelected({ items, index: next });
      requestAnimationFrame(() => {
        const container = list.current;
        const option = container?.querySelectorAll<HTMLElement>("[role='option']")[next];
        if (!container || !option) return;
        const top = option.offsetTop - SCROLL_MARGIN_PX;
        const bottom = option.offsetTop + option.offsetHeight + SCROLL_MARGIN_PX;
        if (top < container.scrollTop) container.scrollTop = top;
        else if (bottom > container.scrollTop + container.clientHeight) {
          container.scrollTop = bottom - container.clientHeight;
        }
      });
    };

    useEffect(() => {
      mouseActive.current = true;
    }, [items]);

    useImperativeHandle(ref, () => ({
      onKeyDown: (event) => {
        if (items.length === 0) return false;
        if (event.key === "ArrowUp" || event.key === "ArrowDown") {
          mouseActive.current = false;
          const step = event.key === "ArrowUp" ? -1 : 1;
          select((index + step + items.length) % items.length);
          return true;
        }
        if (event.key === "Enter") {
          const item = items[index];
          if (item) command(item);
          return true;
        }
        return false;
      },
    }));

    if (items.length === 0) {
      return (
        <div className="rounded-xl border border-neutral-200 bg-white px-3 py-2 text-sm text-neutral-500 shadow-lg">
          No commands found
        </div>
      );
    }
    return (
      <div
        ref={list}
        role="listbox"
        aria-label="Commands"
        tabIndex={-1}
        className="max-h-80 w-72 overflow-y-auto rounded-xl border border-neutral-200 bg-white p-1 shadow-lg"
        onMouseMove={() => {
          mouseActive.current = true;
        }}
      >
        {items.map((item, i) => (
          <button
            key={item.title}
            type="button"
            role="option"
            aria-selected={i === index}
            className={classNames(
              "flex w-full items-center gap-3 rounded-lg px-2 py-1.5 text-left",
              {
                "bg-neutral-100": i === index,
              },
            )}
            onMouseEnter={() => mouseActive.current && setSelected({ items, index: i })}
            onClick={() => command(item)}
          >
            <span className="flex h-8 w-8 items-center justify-center rounded-md border border-neutral-200 text-sm">
              {item.icon}
            </span>
            <span>
              <span className="block text-sm font-medium">{item.title}</span>
              <span className="block text-xs text-neutral-500">{item.description}</span>
            </span>
          </button>
        ))}
      </div>
    );
  },
);
