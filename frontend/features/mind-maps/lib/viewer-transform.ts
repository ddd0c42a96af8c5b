import { MIND_MAP_LAYOUT } from "./layout-constants.ts";
import type { LayoutBox } from "./layout-bounds.ts";

export interface ViewTransform {
  x: number;
  y: number;
  scale: number;
}

export interface Size {
  width: number;
  height: number;
}

export interface Offset {
  x: number;
  y: number;
}

const WHEEL_DEAD_ZONE = 1.5;
const WHEEL_PAN_FACTOR = 0.45;
const PINCH_ZOOM_FACTOR = 0.01;
const REFIT_THRESHOLD = 50;

export function clampScale(scale: number): number {
  return Math.min(
    MIND_MAP_LAYOUT.interactiveViewerMaxScale,
    Math.max(MIND_MAP_LAYOUT.interactiveViewerMinScale, scale),
  );
}

export function transformStyle({ x, y, scale }: ViewTransform): string {
  return `translate(${x}px, ${y}px) scale(${scale})`;
}

/** The pan a plain wheel step asks for; small jitters from trackpads are ignored. */
export function wheelPan(deltaX: number, deltaY: number): Offset | undefined {
  const damp = (delta: number) =>
    Math.abs(delta) < WHEEL_DEAD_ZONE ? 0 : -delta * WHEEL_PAN_FACTOR;
  const dx = damp(deltaX);
  const dy = damp(deltaY);
  return dx === 0 && dy === 0 ? undefined : { x: dx + 0, y: dy + 0 };
}

/** Zooms to `scale` keeping the drawing point under `point` (container coordinates) where it is. */
export function zoomAbout(view: ViewTransform, scale: number, point: Offset): ViewTransform {
  const ratio = scale / view.scale;
  return {
    x: point.x - (point.x - view.x) * ratio,
    y: point.y - (point.y - view.y) * ratio,
    scale,
  };
}

/** A Ctrl/Cmd wheel step, as trackpads send a pinch. */
export function pinchZoom(view: ViewTransform, deltaY: number, point: Offset): ViewTransform {
  return zoomAbout(view, clampScale(view.scale - PINCH_ZOOM_FACTOR * deltaY), point);
}

/** Only a resize of more than 50 px in either direction counts; smaller ones keep the fit. */
export function significantResize(previous: Size, next: Size): boolean {
  return (
    Math.abs(previous.width - next.width) > REFIT_THRESHOLD ||
    Math.abs(previous.height - next.height) > REFIT_THRESHOLD
  );
}

export function fitTransform(
  box: LayoutBox,
  container: Size,
  fitToView: boolean,
  centerOffset?: Offset,
): ViewTransform {
  const margin = fitToView ? 20 : 80;
  const factor = Math.min(
    (container.width - 2 * margin) / box.width,
    (container.height - 2 * margin) / box.height,
  );
  const scale = Math.max(
    MIND_MAP_LAYOUT.interactiveViewerMinScale,
    fitToView ? Math.min(1.5, 1.2 * factor) : Math.min(2, factor),
  );
  const offset = fitToView
    ? { x: 0, y: 0 }
    : (centerOffset ?? { x: -60, y: -0.1 * container.height });
  const anchorX = container.width / 2 + offset.x;
  const anchorY = container.height / 2 + offset.y;
  const centreX = box.left + box.width / 2;
  const centreY = box.top + box.height / 2;
  return { x: anchorX - centreX * scale, y: anchorY - centreY * scale, scale };
}
