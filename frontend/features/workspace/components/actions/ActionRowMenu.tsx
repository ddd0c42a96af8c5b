import { useEffect, useLayoutEffect, useRef, useState } from "react";
import type { TaskProvider } from "../../api/integration-export";
import { INTEGRATION_LABELS } from "../../lib/integration-flow";

export interface ActionRowMenuProps {
  x: number;
  y: number;
  connected: TaskProvider[];
  exporting: boolean;
  onReview(): void;
  onExport(provider: TaskProvider): void;
  onDone(): void;
  onCopy(): void;
  onDelete(): void;
  onClose(): void;
}

const MARGIN = 12;
const clamp = (at: number, size: number, room: number) =>
  Math.min(Math.max(MARGIN, at), Math.max(MARGIN, room - size - MARGIN));

/** A row's right-click menu, kept 12 px inside the window. */
export function ActionRowMenu(props: ActionRowMenuProps) {
  const { x, y, connected, exporting, onClose } = props;
  const menu = useRef<HTMLDivElement>(null);
  const [place, setPlace] = useState({ left: x, top: y });
  useLayoutEffect(() => {
    const box = menu.current?.getBoundingClientRect();
    if (!box) return;
    const left = clamp(x, box.width, window.innerWidth);
    const top = clamp(y, box.height, window.innerHeight);
    setPlace((at) => (at.left === left && at.top === top ? at : { left, top }));
  }, [x, y]);
  useEffect(() => {
    const press = (event: MouseEvent) => {
      if (!menu.current?.contains(event.target as Node)) onClose();
    };
    const key = (event: KeyboardEvent) => event.key === "Escape" && onClose();
    document.addEventListener("mousedown", press);
    document.addEventListener("keydown", key);
    return () => {
      document.removeEventListener("mousedown", press);
      document.removeEventListener("keydown", key);
    };
  }, [onClose]);

  const item = (
    label: string,
    run: () => void,
    options: { disabled?: boolean; danger?: boolean } = {},
  ) => (
    <button
      key={label}
      type="button"
      role="menuitem"
      disabled={options.disabled}
      onClick={() => {
        onClose();
        run();
      }}
      className={`block w-full px-3 py-1.5 text-left text-sm hover:bg-neutral-50 disabled:opacity-50 ${options.danger ? "text-red-600" : ""}`}
    >
      {label}
    </button>
  );
  return (
    <div
      ref={menu}
      role="menu"
      aria-label="Action item options"
      style={{ left: place.left, top: place.top }}
      className="fixed z-50 w-52 rounded-lg border border-neutral-200 bg-white py-1 shadow-lg"
    >
      {item("Review", props.onReview)}
      {connected.map((provider) =>
        item(`Export to ${INTEGRATION_LABELS[provider]}`, () => props.onExport(provider), {
          disabled: exporting,
        }),
      )}
      {item("Mark as done", props.onDone)}
      {item("Copy", props.onCopy)}
      <hr className="my-1 border-neutral-100" />
      {item("Delete", props.onDelete, { danger: true })}
    </div>
  );
}
