import {
  useCallback,
  useEffect,
  useImperativeHandle,
  useRef,
  useState,
  type ReactNode,
  type Ref,
} from "react";
import { clusterColumnBox } from "../lib/cluster-column.ts";
import { layoutBox, type LayoutBox } from "../lib/layout-bounds.ts";
import { layoutMindMap } from "../lib/layout-engine.ts";
import type { MindMapNode } from "../lib/mind-map-node.ts";
import {
  fitTransform,
  pinchZoom,
  significantResize,
  transformStyle,
  wheelPan,
  zoomAbout,
  type Offset,
  type Size,
  type ViewTransform,
} from "../lib/viewer-transform.ts";

export interface MindMapViewerHandle {
  panBy(dx: number, dy: number): void;
  getContainer(): HTMLDivElement | null;
}

/** Anything whose nodes can be laid out: the models and the flow form of a speaker map. */
export interface ViewableMindMap {
  type?: string;
  getAllNodes?: () => MindMapNode[];
  nodes?: unknown;
  maps?: readonly (readonly MindMapNode[])[];
}

export interface MindMapViewerProps {
  children: ReactNode;
  mindMap: ViewableMindMap | null | undefined;
  canvasSize: Size;
  onMove?: (dx: number, dy: number) => void;
  zoomLevel?: number;
  onZoomChange?: (scale: number) => void;
  centerOffset?: Offset;
  fitToView?: boolean;
  disableInteraction?: boolean;
  ref?: Ref<MindMapViewerHandle>;
}

const TRANSITION = "transform 0.3s ease-out";
const SETTLE_MS = 200;

// A cluster map is drawn as a column of boxes, not as one layout of all its nodes.
function drawnBox(map: ViewableMindMap, nodes: MindMapNode[], canvas: Size): LayoutBox | undefined {
  if (map.type === "cluster" && map.maps)
    return clusterColumnBox(map.maps, canvas.width, canvas.height);
  return layoutBox(layoutMindMap(nodes, canvas.width, canvas.height).positions);
}

function viewerNodes(map: ViewableMindMap | null | undefined): MindMapNode[] {
  if (!map) return [];
  if (typeof map.getAllNodes === "function") return map.getAllNodes();
  return Array.isArray(map.nodes) ? (map.nodes as MindMapNode[]) : [];
}

/**
 * Pans and zooms its drawing by writing one CSS transform to one element, at most once per
 * display frame: the drawing itself never re-renders while the user moves around in it.
 */
export function MindMapViewer({
  children,
  mindMap,
  canvasSize,
  onMove,
  zoomLevel,
  onZoomChange,
  centerOffset,
  fitToView = false,
  disableInteraction = false,
  ref,
}: MindMapViewerProps) {
  const containerRef = useRef<HTMLDivElement>(null);
  const innerRef = useRef<HTMLDivElement>(null);
  const view = useRef<ViewTransform>({ x: 0, y: 0, scale: 1 });
  const frame = useRef<number | undefined>(undefined);
  const settleTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const fitted = useRef(false);
  const seenZoom = useRef<number | undefined>(undefined);
  const drag = useRef<Offset | undefined>(undefined);
  const [containerSize, setContainerSize] = useState<Size>({ width: 0, height: 0 });
  const containerSizeRef = useRef(containerSize);
  const callbacks = useRef({ onMove, onZoomChange });
  const zoomProp = useRef(zoomLevel);
  useEffect(() => {
    callbacks.current = { onMove, onZoomChange };
    zoomProp.current = zoomLevel;
    containerSizeRef.current = containerSize;
  });

  const write = useCallback(() => {
    frame.current = undefined;
    if (innerRef.current) innerRef.current.style.transform = transformStyle(view.current);
  }, []);

  const scheduleWrite = useCallback(() => {
    if (frame.current === undefined) frame.current = requestAnimationFrame(write);
  }, [write]);

  // Animations would lag behind a finger or a wheel; they come back once input rests.
  const interacting = useCallback(() => {
    if (innerRef.current) innerRef.current.style.transition = "none";
    clearTimeout(settleTimer.current);
    settleTimer.current = setTimeout(() => {
      if (innerRef.current && !drag.current) innerRef.current.style.transition = TRANSITION;
    }, SETTLE_MS);
  }, []);

  useImperativeHandle(
    ref,
    () => ({
      panBy(dx: number, dy: number) {
        view.current = { ...view.current, x: view.current.x + dx, y: view.current.y + dy };
        write();
        callbacks.current.onMove?.(dx, dy);
      },
      getContainer: () => containerRef.current,
    }),
    [write],
  );

  useEffect(() => {
    const container = containerRef.current;
    if (!container) return;
    const measure = () => {
      const { width, height } = container.getBoundingClientRect();
      setContainerSize((previous) =>
        (previous.width === 0 && previous.height === 0) ||
        significantResize(previous, { width, height })
          ? { width, height }
          : previous,
      );
    };
    measure();
    const observer = new ResizeObserver(measure);
    observer.observe(container);
    return () => observer.disconnect();
  }, []);

  const offsetX = centerOffset?.x;
  const offsetY = centerOffset?.y;
  useEffect(() => {
    const nodes = viewerNodes(mindMap);
    if (!mindMap || containerSize.width === 0 || containerSize.height === 0 || nodes.length === 0)
      return;
    const box = drawnBox(mindMap, nodes, { width: canvasSize.width, height: canvasSize.height });
    if (!box) return;
    const offset =
      offsetX === undefined || offsetY === undefined ? undefined : { x: offsetX, y: offsetY };
    view.current = fitTransform(box, containerSize, fitToView, offset);
    write();
    fitted.current = true;
    seenZoom.current = zoomProp.current;
    callbacks.current.onZoomChange?.(view.current.scale);
  }, [
    mindMap,
    canvasSize.width,
    canvasSize.height,
    containerSize,
    offsetX,
    offsetY,
    fitToView,
    write,
  ]);

  // Only a change of the zoom prop after the fit zooms; the value the fit reports back matches the scale.
  useEffect(() => {
    if (fitToView || zoomLevel === undefined || !fitted.current) return;
    const previous = seenZoom.current;
    seenZoom.current = zoomLevel;
    if (previous === undefined || previous === zoomLevel || zoomLevel === view.current.scale)
      return;
    const { width, height } = containerSizeRef.current;
    view.current = zoomAbout(view.current, zoomLevel, { x: width / 2, y: height / 2 });
    write();
  }, [zoomLevel, fitToView, write]);

  useEffect(() => {
    const container = containerRef.current;
    if (!container || disableInteraction) return;
    const onWheel = (event: WheelEvent) => {
      event.preventDefault();
      if (event.ctrlKey || event.metaKey) {
        const rect = container.getBoundingClientRect();
        view.current = pinchZoom(view.current, event.deltaY, {
          x: event.clientX - rect.left,
          y: event.clientY - rect.top,
        });
        interacting();
        scheduleWrite();
        callbacks.current.onZoomChange?.(view.current.scale);
        return;
      }
      const pan = wheelPan(event.deltaX, event.deltaY);
      if (!pan) return;
      view.current = { ...view.current, x: view.current.x + pan.x, y: view.current.y + pan.y };
      interacting();
      scheduleWrite();
      callbacks.current.onMove?.(pan.x, pan.y);
    };
    container.addEventListener("wheel", onWheel, { passive: false });
    return () => container.removeEventListener("wheel", onWheel);
  }, [disableInteraction, interacting, scheduleWrite]);

  useEffect(
    () => () => {
      if (frame.current !== undefined) cancelAnimationFrame(frame.current);
      clearTimeout(settleTimer.current);
    },
    [],
  );

  const endDrag = () => {
    if (!drag.current) return;
    drag.current = undefined;
    if (containerRef.current) containerRef.current.style.cursor = "grab";
    interacting();
  };

  return (
    // Panning and pinching are pointer gestures; the panel's zoom buttons and move pad give the
    // keyboard the same moves.
    // eslint-disable-next-line jsx-a11y-x/no-static-element-interactions
    <div
      ref={containerRef}
      data-testid="mind-map-viewer"
      style={{
        position: "relative",
        width: "100%",
        height: "100%",
        overflow: "hidden",
        background: "#fff",
        backgroundImage: "radial-gradient(circle, #d1d5db 1px, transparent 1px)",
        backgroundSize: "24px 24px",
        cursor: disableInteraction ? "default" : "grab",
      }}
      onMouseDown={(event) => {
        if (disableInteraction || event.button !== 0) return;
        drag.current = { x: event.clientX - view.current.x, y: event.clientY - view.current.y };
        event.currentTarget.style.cursor = "grabbing";
        interacting();
      }}
      onMouseMove={(event) => {
        if (!drag.current) return;
        view.current = {
          ...view.current,
          x: event.clientX - drag.current.x,
          y: event.clientY - drag.current.y,
        };
        interacting();
        scheduleWrite();
      }}
      onMouseUp={endDrag}
      onMouseLeave={endDrag}
    >
      <div
        ref={innerRef}
        data-testid="mind-map-viewer-content"
        style={{ transformOrigin: "0 0", transition: TRANSITION, willChange: "transform" }}
      >
        {children}
      </div>
    </div>
  );
}
