import { MAX_CAPTURE_EDGE, MAX_CAPTURE_PIXELS } from "./export-settings.ts";

/**
 * The pixel ratio a capture of a `width` × `height` box may use: the one asked for, lowered so
 * that the image has at most 64 million pixels and no edge longer than 16,384.
 */
export function cappedPixelRatio(width: number, height: number, ratio: number): number {
  const byArea = Math.sqrt(MAX_CAPTURE_PIXELS / Math.max(1, width * height));
  const byEdge = MAX_CAPTURE_EDGE / Math.max(1, width, height);
  return Math.min(ratio, byArea, byEdge);
}

/** The size of an image scaled down so that its longer edge is at most `maxEdge`. */
export function fitWithin(
  width: number,
  height: number,
  maxEdge: number,
): { width: number; height: number } {
  const longer = Math.max(width, height);
  if (longer <= maxEdge) return { width, height };
  const factor = maxEdge / longer;
  return {
    width: Math.max(1, Math.round(width * factor)),
    height: Math.max(1, Math.round(height * factor)),
  };
}
