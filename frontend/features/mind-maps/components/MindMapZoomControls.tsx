import { Minus, Plus } from "lucide-react";
import { zoomPercent } from "../lib/panel-zoom.ts";

export interface MindMapZoomControlsProps {
  onZoomIn: () => void;
  onZoomOut: () => void;
  zoom: number;
}

export function MindMapZoomControls({ onZoomIn, onZoomOut, zoom }: MindMapZoomControlsProps) {
  return (
    <div className="flex items-center gap-1 rounded-md border border-neutral-200 bg-white p-1 shadow-sm">
      <button
        type="button"
        aria-label="Zoom Out"
        title="Zoom Out"
        className="rounded p-1 hover:bg-neutral-100"
        onClick={onZoomOut}
      >
        <Minus size={16} aria-hidden />
      </button>
      <span className="w-12 text-center text-xs tabular-nums" data-testid="mind-map-zoom">
        {zoomPercent(zoom)}
      </span>
      <button
        type="button"
        aria-label="Zoom In"
        title="Zoom In"
        className="rounded p-1 hover:bg-neutral-100"
        onClick={onZoomIn}
      >
        <Plus size={16} aria-hidden />
      </button>
    </div>
  );
}
