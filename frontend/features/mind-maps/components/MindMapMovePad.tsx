import { ChevronDown, ChevronLeft, ChevronRight, ChevronUp } from "lucide-react";
import { MIND_MAP_LAYOUT } from "../lib/layout-constants.ts";

export interface MindMapMovePadProps {
  onMove: (dx: number, dy: number) => void;
}

const STEP = MIND_MAP_LAYOUT.navigationMoveDistance;

// Each arrow moves the view that way, so the drawing moves the opposite way.
const MOVES = [
  { label: "Move up", icon: ChevronUp, dx: 0, dy: STEP, area: "col-start-2 row-start-1" },
  { label: "Move left", icon: ChevronLeft, dx: STEP, dy: 0, area: "col-start-1 row-start-2" },
  { label: "Move right", icon: ChevronRight, dx: -STEP, dy: 0, area: "col-start-3 row-start-2" },
  { label: "Move down", icon: ChevronDown, dx: 0, dy: -STEP, area: "col-start-2 row-start-3" },
];

export function MindMapMovePad({ onMove }: MindMapMovePadProps) {
  return (
    <div className="grid grid-cols-3 grid-rows-3 gap-0.5 rounded-md border border-neutral-200 bg-white p-1 shadow-sm">
      {MOVES.map(({ label, icon: Icon, dx, dy, area }) => (
        <button
          key={label}
          type="button"
          aria-label={label}
          title={label}
          className={`rounded p-1 hover:bg-neutral-100 ${area}`}
          onClick={() => onMove(dx, dy)}
        >
          <Icon size={16} aria-hidden />
        </button>
      ))}
    </div>
  );
}
