import { toPng, toSvg } from "html-to-image";
import { createRoot } from "react-dom/client";
import { cappedPixelRatio } from "../lib/capture-size.ts";
import { EXPORT_BACKGROUND_COLOR } from "../lib/export-settings.ts";
import type { Size } from "../lib/viewer-transform.ts";
import { MindMapCanvas, type DrawableMindMap } from "./MindMapCanvas.tsx";

export type CaptureFormat = "png" | "svg";

export interface CaptureRequest {
  mindMap: DrawableMindMap;
  canvasSize: Size;
  format: CaptureFormat;
  /** The ratio asked for; the capture may use less to stay inside the canvas limits. */
  pixelRatio?: number;
}

export interface MindMapCapture {
  dataUrl: string;
  /** Pixel ratio actually used. */
  pixelRatio: number;
}

const OFFSCREEN = -10_000;

function nextFrame(): Promise<void> {
  return new Promise((resolve) => requestAnimationFrame(() => resolve()));
}

/**
 * Draws the map off-screen in a box of exactly its canvas size, fitted by the viewer with no
 * centre offset and without shadows, and photographs the box. Every mind-map image is made here.
 */
export async function captureMindMap({
  mindMap,
  canvasSize,
  format,
  pixelRatio = 1,
}: CaptureRequest): Promise<MindMapCapture> {
  if (mindMap.getAllNodes().length === 0) throw new Error("The mind map has no nodes to draw");
  const host = document.createElement("div");
  Object.assign(host.style, {
    position: "fixed",
    left: `${OFFSCREEN}px`,
    top: `${OFFSCREEN}px`,
    width: `${canvasSize.width}px`,
    height: `${canvasSize.height}px`,
    background: EXPORT_BACKGROUND_COLOR,
    pointerEvents: "none",
  });
  host.setAttribute("aria-hidden", "true");
  document.body.append(host);
  const root = createRoot(host);
  try {
    await new Promise<void>((fitted) => {
      root.render(
        <MindMapCanvas
          mindMap={mindMap}
          canvasSize={canvasSize}
          centerOffset={{ x: 0, y: 0 }}
          onZoomChange={() => fitted()}
          disableInteraction
          disableNodeShadows
        />,
      );
    });
    // Layout has run after a frame, so the web fonts it needs are loading; a capture taken
    // before they arrive draws the text in a fallback font.
    await nextFrame();
    await document.fonts?.ready;
    const ratio = cappedPixelRatio(canvasSize.width, canvasSize.height, pixelRatio);
    const options = {
      backgroundColor: EXPORT_BACKGROUND_COLOR,
      width: canvasSize.width,
      height: canvasSize.height,
      pixelRatio: ratio,
      style: { transform: "", left: "0", top: "0", position: "static" },
    };
    const dataUrl = format === "svg" ? await toSvg(host, options) : await toPng(host, options);
    return { dataUrl, pixelRatio: ratio };
  } finally {
    root.unmount();
    host.remove();
  }
}
