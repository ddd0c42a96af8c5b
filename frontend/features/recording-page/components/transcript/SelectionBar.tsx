import { ChevronDown } from "lucide-react";
import { useEffect, useRef } from "react";
import type { CopyOptions } from "../../lib/transcript-text";

export interface SelectionBarProps {
  selectedCount: number;
  allSelected: boolean;
  onSelectAll: () => void;
  onClear: () => void;
  copyOptions: CopyOptions;
  onCopyOptionsChange: (options: CopyOptions) => void;
  copyMenuOpen: boolean;
  onCopyMenuOpenChange: (open: boolean) => void;
  onCopy: () => void;
  onChangeSpeaker: () => void;
}

export function SelectionBar({
  selectedCount,
  allSelected,
  onSelectAll,
  onClear,
  copyOptions,
  onCopyOptionsChange,
  copyMenuOpen,
  onCopyMenuOpenChange,
  onCopy,
  onChangeSpeaker,
}: SelectionBarProps) {
  const menu = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (!copyMenuOpen) return;
    const outside = (event: MouseEvent) => {
      if (!menu.current?.contains(event.target as Node)) onCopyMenuOpenChange(false);
    };
    const escape = (event: KeyboardEvent) => {
      if (event.key === "Escape") onCopyMenuOpenChange(false);
    };
    document.addEventListener("mousedown", outside);
    document.addEventListener("keydown", escape);
    return () => {
      document.removeEventListener("mousedown", outside);
      document.removeEventListener("keydown", escape);
    };
  }, [copyMenuOpen, onCopyMenuOpenChange]);

  const none = selectedCount === 0;
  const option = (key: keyof CopyOptions, label: string) => (
    <label className="flex items-center gap-2 px-3 py-1.5 text-sm">
      <input
        type="checkbox"
        checked={copyOptions[key]}
        onChange={(event) => onCopyOptionsChange({ ...copyOptions, [key]: event.target.checked })}
      />
      {label}
    </label>
  );
  return (
    <div className="sticky top-0 z-10 my-2 flex flex-wrap items-center gap-2 rounded-2xl bg-neutral-100 px-3 py-2 text-xs">
      <span className="font-medium text-neutral-800">{`${selectedCount} selected`}</span>
      <button type="button" onClick={onSelectAll} className="rounded-full px-2 py-1 hover:bg-white">
        {allSelected ? "Clear all" : "Select all"}
      </button>
      <button type="button" onClick={onClear} className="rounded-full px-2 py-1 hover:bg-white">
        Clear
      </button>
      <div ref={menu} className="relative flex items-center">
        <button
          type="button"
          disabled={none}
          onClick={onCopy}
          className="rounded-l-full px-2 py-1 enabled:hover:bg-white disabled:opacity-50"
        >
          Copy
        </button>
        <button
          type="button"
          aria-label="Copy options"
          disabled={none}
          onClick={() => onCopyMenuOpenChange(!copyMenuOpen)}
          className="rounded-r-full px-1 py-1 enabled:hover:bg-white disabled:opacity-50"
        >
          <ChevronDown size={12} aria-hidden />
        </button>
        {copyMenuOpen && (
          <div
            role="menu"
            className="absolute top-full left-0 z-20 mt-1 w-48 rounded-xl border border-neutral-200 bg-white py-1 shadow-lg"
          >
            {option("includeSpeaker", "Include speaker")}
            {option("includeTimestamps", "Include timestamps")}
          </div>
        )}
      </div>
      <button
        type="button"
        disabled={none}
        onClick={onChangeSpeaker}
        className="rounded-full px-2 py-1 enabled:hover:bg-white disabled:opacity-50"
      >
        Change speaker
      </button>
    </div>
  );
}
