import { Maximize2, X } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { useMindMapSelection } from "../hooks/useMindMapSelection.ts";
import { mindMapFileBase } from "../lib/map-source.ts";
import { zoomIn, zoomOut } from "../lib/panel-zoom.ts";
import type { Offset } from "../lib/viewer-transform.ts";
import { MindMapCanvas } from "./MindMapCanvas.tsx";
import { MindMapDownloadMenu } from "./MindMapDownloadMenu.tsx";
import { MindMapEmptyState } from "./MindMapEmptyState.tsx";
import { MindMapMovePad } from "./MindMapMovePad.tsx";
import { MindMapTypePicker } from "./MindMapTypePicker.tsx";
import type { MindMapViewerHandle } from "./MindMapViewer.tsx";
import { MindMapZoomControls } from "./MindMapZoomControls.tsx";

export interface MindMapPanelProps {
  summarization: unknown;
  recordingTitle?: string;
  centerOffset?: Offset;
  onFullScreenChange?: (fullScreen: boolean) => void;
}

export function MindMapPanel({
  summarization,
  recordingTitle,
  centerOffset,
  onFullScreenChange,
}: MindMapPanelProps) {
  const { kinds, kind, setKind, drawable, canvasSize } = useMindMapSelection(summarization);
  const [zoom, setZoom] = useState(1);
  const [fullScreen, setFullScreen] = useState(false);
  const canvas = useRef<MindMapViewerHandle>(null);

  useEffect(() => onFullScreenChange?.(fullScreen), [fullScreen, onFullScreenChange]);

  useEffect(() => {
    if (!fullScreen) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape" && !event.defaultPrevented) setFullScreen(false);
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [fullScreen]);

  if (!drawable) return <MindMapEmptyState />;
  const fileBase = mindMapFileBase(kind, recordingTitle);

  if (!fullScreen) {
    return (
      <div className="relative h-full min-h-80 w-full overflow-hidden rounded-lg border border-neutral-200">
        <MindMapCanvas
          mindMap={drawable}
          canvasSize={canvasSize}
          zoomLevel={zoom}
          onZoomChange={setZoom}
          centerOffset={centerOffset}
          fitToView
        />
        <button
          type="button"
          className="absolute bottom-3 right-3 flex items-center gap-1.5 rounded-md bg-neutral-900 px-3 py-1.5 text-xs font-semibold tracking-wide text-white"
          onClick={() => setFullScreen(true)}
        >
          <Maximize2 size={14} aria-hidden />
          EXPAND MIND MAP
        </button>
      </div>
    );
  }

  return (
    <div
      role="dialog"
      aria-modal="true"
      aria-label="Mind map"
      className="fixed inset-0 z-50 flex flex-col bg-white"
    >
      <div className="flex items-center justify-between gap-2 border-b border-neutral-200 px-4 py-2">
        <MindMapTypePicker currentType={kind} onChange={setKind} availableTypes={kinds} />
        <div className="ml-auto flex items-center gap-2">
          <MindMapDownloadMenu mindMap={drawable} canvasSize={canvasSize} fileBase={fileBase} />
          <button
            type="button"
            title="Exit Full Screen"
            aria-label="Exit Full Screen"
            className="rounded-md border border-neutral-200 p-2 hover:bg-neutral-50"
            onClick={() => setFullScreen(false)}
          >
            <X size={16} aria-hidden />
          </button>
        </div>
      </div>
      <div className="relative min-h-0 flex-1 overflow-hidden">
        <MindMapCanvas
          ref={canvas}
          mindMap={drawable}
          canvasSize={canvasSize}
          zoomLevel={zoom}
          onZoomChange={setZoom}
          centerOffset={centerOffset}
        />
        <div className="absolute bottom-4 right-4 flex items-end gap-3">
          <MindMapZoomControls
            zoom={zoom}
            onZoomIn={() => setZoom(zoomIn)}
            onZoomOut={() => setZoom(zoomOut)}
          />
          <MindMapMovePad onMove={(dx, dy) => canvas.current?.panBy(dx, dy)} />
        </div>
      </div>
    </div>
  );
}
