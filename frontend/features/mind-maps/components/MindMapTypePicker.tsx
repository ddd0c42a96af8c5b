import { Boxes, ChevronDown, GitBranch, Layers, Users, type LucideIcon } from "lucide-react";
import { useState } from "react";
import { ModalFrame } from "../../../shared/components/ModalFrame";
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
  if (kinds.length <= 1) return null;
  return (
    <>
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
        // On the page's top layer: the picker opens from the full-screen map.
        <ModalFrame
          portal
          title="Choose mind map template"
          description="Choose the best match for your needs."
          onClose={() => setOpen(false)}
          panelClassName="max-w-[28rem]"
        >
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
        </ModalFrame>
      )}
    </>
  );
}
