import { Boxes, ChevronDown, GitBranch, Layers, Users, type LucideIcon } from "lucide-react";
import { useCallback, useRef, useState } from "react";
import { usePressOutside } from "../hooks/usePressOutside.ts";
import { MIND_MAP_TYPE_LABELS, isMindMapType, type MindMapType } from "../lib/mind-map-types.ts";

export const MIND_MAP_TYPE_DESCRIPTIONS: Record<MindMapType, string> = {
  flow: "Maps conversations as they unfold.",
  context: "Adds depth with key details.",
  cluster: "Groups ideas by similarity.",
  speaker: "Organizes by speaker.",
};

const PREVIEWS: Record<MindMapType, LucideIcon> = {
  flow: GitBranch,
  context: Layers,
  cluster: Boxes,
  speaker: Users,
};

export interface MindMapTypePickerProps {
  currentType: MindMapType | undefined;
  onChange: (type: MindMapType) => void;
  availableTypes: readonly string[];
}

export function MindMapTypePicker({
  currentType,
  onChange,
  availableTypes,
}: MindMapTypePickerProps) {
  const kinds = availableTypes.filter(isMindMapType);
  const [open, setOpen] = useState(false);
  const root = useRef<HTMLDivElement>(null);
  const close = useCallback(() => setOpen(false), []);
  usePressOutside(root, open, close);
  if (kinds.length <= 1) return null;
  return (
    <div ref={root} className="relative">
      <button
        type="button"
        aria-label="Select mind map type"
        aria-expanded={open}
        className="flex items-center gap-2 rounded-md border border-neutral-200 bg-white px-3 py-1.5 text-sm"
        onClick={() => setOpen((value) => !value)}
      >
        {currentType ? MIND_MAP_TYPE_LABELS[currentType] : "Choose template"}
        <ChevronDown size={14} aria-hidden />
      </button>
      {open && (
        <div
          role="dialog"
          aria-label="Choose mind map template"
          className="absolute left-0 top-full z-20 mt-2 w-[28rem] rounded-lg border border-neutral-200 bg-white p-4 shadow-lg"
        >
          <h2 className="text-sm font-semibold">Choose mind map template</h2>
          <p className="mb-3 text-xs text-neutral-500">Choose the best match for your needs.</p>
          <div className="grid grid-cols-2 gap-2">
            {kinds.map((kind) => {
              const Preview = PREVIEWS[kind];
              return (
                <button
                  key={kind}
                  type="button"
                  aria-pressed={kind === currentType}
                  className="flex flex-col items-start gap-1 rounded-md border border-neutral-200 p-3 text-left hover:bg-neutral-50 aria-pressed:border-blue-500"
                  onClick={() => {
                    onChange(kind);
                    setOpen(false);
                  }}
                >
                  <Preview size={28} aria-hidden className="text-blue-500" />
                  <span className="text-sm font-medium">{MIND_MAP_TYPE_LABELS[kind]}</span>
                  <span className="text-xs text-neutral-500">
                    {MIND_MAP_TYPE_DESCRIPTIONS[kind]}
                  </span>
                </button>
              );
            })}
          </div>
        </div>
      )}
    </div>
  );
}
