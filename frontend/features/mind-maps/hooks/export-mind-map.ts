import { toastError, toastSuccess } from "../../../shared/lib/toasts.ts";
import { captureMindMap } from "../components/capture-mind-map.tsx";
import type { DrawableMindMap } from "../components/MindMapCanvas.tsx";
import { downloadBlob, downloadDataUrl } from "../lib/browser-download.ts";
import {
  EXPORT_IMAGE_MAX_SIZE,
  EXPORT_PIXEL_RATIO_PDF,
  EXPORT_PIXEL_RATIO_PNG,
} from "../lib/export-settings.ts";
import { imagePdf } from "../lib/image-pdf.ts";
import { mindMapToOpml } from "../lib/opml.ts";
import { rasterizeImage } from "../lib/rasterize-image.ts";
import type { Size } from "../lib/viewer-transform.ts";

export type DownloadFormat = "png" | "svg" | "pdf" | "opml";

export const DOWNLOAD_FORMATS: ReadonlyArray<{ format: DownloadFormat; label: string }> = [
  { format: "png", label: "Download PNG" },
  { format: "svg", label: "Download SVG" },
  { format: "pdf", label: "Download PDF" },
  { format: "opml", label: "Download OPML" },
];

export interface MindMapExport {
  mindMap: DrawableMindMap;
  canvasSize: Size;
  fileBase: string;
}

const SVG_PREFIX = "data:image/svg+xml;charset=utf-8,";

async function saveFormat(
  format: DownloadFormat,
  { mindMap, canvasSize, fileBase }: MindMapExport,
): Promise<void> {
  switch (format) {
    case "opml":
      downloadBlob(mindMapToOpml(mindMap), `${fileBase}.opml`, "text/x-opml");
      return;
    case "svg": {
      const { dataUrl } = await captureMindMap({ mindMap, canvasSize, format: "svg" });
      const svg = decodeURIComponent(
        dataUrl.startsWith(SVG_PREFIX) ? dataUrl.slice(SVG_PREFIX.length) : dataUrl,
      );
      downloadBlob(svg, `${fileBase}.svg`, "image/svg+xml");
      return;
    }
    case "png": {
      const { dataUrl } = await captureMindMap({
        mindMap,
        canvasSize,
        format: "png",
        pixelRatio: EXPORT_PIXEL_RATIO_PNG,
      });
      downloadDataUrl(dataUrl, `${fileBase}.png`);
      return;
    }
    case "pdf": {
      // Pixels beyond the page's longest edge would only be scaled away again.
      const longest = Math.max(canvasSize.width, canvasSize.height);
      const pixelRatio = Math.min(EXPORT_PIXEL_RATIO_PDF, EXPORT_IMAGE_MAX_SIZE / longest);
      const { dataUrl } = await captureMindMap({ mindMap, canvasSize, format: "png", pixelRatio });
      const image = await rasterizeImage(dataUrl, EXPORT_IMAGE_MAX_SIZE);
      downloadBlob(imagePdf(image).output("arraybuffer"), `${fileBase}.pdf`, "application/pdf");
      return;
    }
  }
}

/** Saves the map in one format and tells the user how it went; never throws. */
export async function exportMindMap(
  format: DownloadFormat,
  target: MindMapExport,
): Promise<boolean> {
  try {
    await saveFormat(format, target);
    toastSuccess(`${format.toUpperCase()} exported successfully`);
    return true;
  } catch (error) {
    console.error("Failed to export mind map:", error);
    toastError(`Failed to export ${format.toUpperCase()}`);
    return false;
  }
}
