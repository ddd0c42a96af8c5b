import { Check, ChevronDown } from "lucide-react";
import { useEffect, useId, useRef, useState, type KeyboardEvent } from "react";

export interface SelectOption {
  value: string;
  label: string;
}

export interface SelectMenuProps {
  label: string;
  value: string;
  options: SelectOption[];
  placeholder?: string;
  loading?: boolean;
  disabled?: boolean;
  onChange(value: string): void;
}

/** A labelled pop-up list driven by mouse or keys. */
export function SelectMenu(props: SelectMenuProps) {
  const { label, value, options, placeholder, loading = false, onChange } = props;
  const disabled = Boolean(props.disabled) || loading || options.length === 0;
  const [open, setOpen] = useState(false);
  const [highlight, setHighlight] = useState(0);
  const root = useRef<HTMLDivElement>(null);
  const list = useRef<HTMLUListElement>(null);
  const id = useId();
  const chosen = options.find((option) => option.value === value);

  useEffect(() => {
    if (!open) return;
    const close = (event: MouseEvent) => {
      if (!root.current?.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener("mousedown", close);
    return () => document.removeEventListener("mousedown", close);
  }, [open]);
  useEffect(() => {
    if (open) list.current?.children[highlight]?.scrollIntoView?.({ block: "nearest" });
  }, [open, highlight]);

  const show = () => {
    setHighlight(
      Math.max(
        0,
        options.findIndex((option) => option.value === value),
      ),
    );
    setOpen(true);
  };
  const pick = (option: SelectOption | undefined) => {
    if (option) onChange(option.value);
    setOpen(false);
  };
  const onKey = (event: KeyboardEvent) => {
    if (!open) {
      if (["Enter", " ", "ArrowDown"].includes(event.key)) {
        event.preventDefault();
        show();
      }
      return;
    }
    if (event.key === "ArrowDown") setHighlight((at) => Math.min(options.length - 1, at + 1));
    else if (event.key === "ArrowUp") setHighlight((at) => Math.max(0, at - 1));
    else if (event.key === "Enter") pick(options[highlight]);
    else if (event.key === "Escape") setOpen(false);
    else return;
    event.preventDefault();
  };

  return (
    <div ref={root} className="relative flex flex-col gap-1 text-sm">
      <span id={id} className="text-xs text-neutral-500">
        {label}
      </span>
      <button
        type="button"
        aria-labelledby={id}
        aria-haspopup="listbox"
        aria-expanded={open}
        disabled={disabled}
        onClick={() => (open ? setOpen(false) : show())}
        onKeyDown={onKey}
        className="flex items-center justify-between gap-2 rounded-lg border border-neutral-300 px-2 py-1.5 text-left disabled:opacity-60"
      >
        <span className="truncate">
          {loading ? "Loading..." : (chosen?.label ?? placeholder ?? "Select")}
        </span>
        <ChevronDown className="h-4 w-4" aria-hidden />
      </button>
      {open && (
        <ul
          ref={list}
          role="listbox"
          aria-labelledby={id}
          className="absolute top-full z-20 mt-1 max-h-60 w-full overflow-y-auto rounded-lg border border-neutral-200 bg-white shadow"
        >
          {options.map((option, index) => (
            <li
              key={option.value}
              role="option"
              aria-selected={option.value === value}
              onMouseDown={(event) => event.preventDefault()}
              onClick={() => pick(option)}
              onKeyDown={() => undefined}
              className={`flex cursor-pointer items-center gap-2 px-2 py-1.5 ${index === highlight ? "bg-neutral-100" : ""}`}
            >
              <span className="flex-1 truncate">{option.label}</span>
              {option.value === value && <Check className="h-4 w-4" aria-hidden />}
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
