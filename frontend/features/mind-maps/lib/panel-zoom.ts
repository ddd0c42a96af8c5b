import { MIND_MAP_LAYOUT } from "./layout-constants.ts";

const ZOOM_STEP = 0.2;

function twoDecimals(value: number): number {
  return Math.round(value * 100) / 100;
}

export function zoomIn(zoom: number): number {
  return Math.min(MIND_MAP_LAYOUT.interactiveViewerMaxScale, twoDecimals(zoom + ZOOM_STEP));
}

export function zoomOut(zoom: number): number {
  return Math.max(MIND_MAP_LAYOUT.interactiveViewerMinScale, twoDecimals(zoom - ZOOM_STEP));
}

export function zoomPercent(zoom: number): string {
  return `${Math.round(zoom * 100)}%`;
}
