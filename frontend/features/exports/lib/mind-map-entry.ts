import {
  captureMindMap,
  exportableMindMap,
  rasterizeImage,
  type RasterizedImage,
} from "../../mind-maps";
import { createStyledPdf, drawPdfFooter, drawPdfHeader, setPdfFont } from "../../summaries";
import { BULK_EXPORT_PIXEL_RATIO, type ZipFile } from "./export-kinds";

const PDF_IMAGE_MAX_EDGE = 4000;

function base64Bytes(dataUrl: string): Uint8Array {
  const binary = atob(dataUrl.slice(dataUrl.indexOf(",") + 1));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i += 1) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

function loadImage(dataUrl: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.onload = () => resolve(image);
    image.onerror = () => reject(new Error("Failed to load image for JPG conversion"));
    image.src = dataUrl;
  });
}

async function toJpeg(pngDataUrl: string): Promise<Uint8Array> {
  const image = await loadImage(pngDataUrl);
  const canvas = document.createElement("canvas");
  canvas.width = image.naturalWidth;
  canvas.height = image.naturalHeight;
  const context = canvas.getContext("2d");
  if (!context) throw new Error("Canvas context unavailable");
  context.fillStyle = "#ffffff";
  context.fillRect(0, 0, canvas.width, canvas.height);
  context.drawImage(image, 0, 0);
  return base64Bytes(canvas.toDataURL("image/jpeg", 0.92));
}

async function toPdf(
  image: RasterizedImage,
  title: string,
  duration?: number,
): Promise<Uint8Array> {
  const pdf = await createStyledPdf(["Mind Map", `Recording: ${title}`]);
  const { doc } = pdf;
  let y = drawPdfHeader(pdf, "Mind Map", duration);
  if (title) {
    setPdfFont(pdf, "Inter", "normal");
    doc.setFontSize(13);
    doc.setTextColor(107, 114, 128);
    pdf.text.draw(`Recording: ${title}`, 35, y);
    y += 26;
  }
  const width = doc.internal.pageSize.getWidth() - 70;
  const height = doc.internal.pageSize.getHeight() - y - 50;
  const scale = Math.min(width / image.width, height / image.height);
  doc.addImage(image.dataUrl, "PNG", 35, y, image.width * scale, image.height * scale);
  const pages = doc.getNumberOfPages();
  for (let page = 1; page <= pages; page += 1) {
    doc.setPage(page);
    drawPdfFooter(pdf, page, pages);
  }
  return new Uint8Array(doc.output("arraybuffer"));
}

/** The summarization's mind map drawn off-screen as PNG, JPG or a one-page PDF; none without one. */
export async function mindMapExportEntry(
  folder: string,
  summarization: unknown,
  title: string,
  format: string,
  duration?: number,
): Promise<ZipFile | null> {
  if (!summarization) return null;
  const chosen = exportableMindMap(summarization);
  if (!chosen) return null;
  const { mindMap, canvasSize } = chosen;
  try {
    const { dataUrl } = await captureMindMap({
      mindMap,
      canvasSize,
      format: "png",
      pixelRatio: BULK_EXPORT_PIXEL_RATIO,
    });
    const named = (extension: string) =>
      folder ? `${folder}/mindmap.${extension}` : `mindmap.${extension}`;
    if (format === "pdf") {
      const image = await rasterizeImage(dataUrl, PDF_IMAGE_MAX_EDGE);
      return { filename: named("pdf"), bytes: await toPdf(image, title, duration) };
    }
    if (format === "jpg") return { filename: named("jpg"), bytes: await toJpeg(dataUrl) };
    return { filename: named("png"), bytes: base64Bytes(dataUrl) };
  } catch (error) {
    console.error(`Mind map export failed for "${title}":`, error);
    return null;
  }
}
