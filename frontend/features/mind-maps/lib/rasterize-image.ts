import { fitWithin } from "./capture-size.ts";
import { EXPORT_IMAGE_MIME, IMAGE_EXPORT_FORMAT } from "./export-settings.ts";

export interface RasterizedImage {
  width: number;
  height: number;
  dataUrl: string;
}

function loadImage(dataUrl: string): Promise<HTMLImageElement> {
  return new Promise((resolve, reject) => {
    const image = new Image();
    image.crossOrigin = "anonymous";
    image.onload = () => resolve(image);
    image.onerror = (error) => reject(error);
    image.src = dataUrl;
  });
}

/** Scales an image down so that its longer edge is at most `maxEdge`; a small PNG passes through as it is. */
export async function rasterizeImage(dataUrl: string, maxEdge: number): Promise<RasterizedImage> {
  const image = await loadImage(dataUrl);
  const natural = {
    width: image.naturalWidth || image.width,
    height: image.naturalHeight || image.height,
  };
  const target = fitWithin(natural.width, natural.height, maxEdge);
  if (
    target.width === natural.width &&
    target.height === natural.height &&
    IMAGE_EXPORT_FORMAT === "PNG"
  ) {
    return { ...target, dataUrl };
  }
  const canvas = document.createElement("canvas");
  canvas.width = target.width;
  canvas.height = target.height;
  const context = canvas.getContext("2d");
  if (!context) throw new Error("Unable to obtain canvas context");
  context.clearRect(0, 0, target.width, target.height);
  context.drawImage(image, 0, 0, target.width, target.height);
  return { ...target, dataUrl: canvas.toDataURL(EXPORT_IMAGE_MIME) };
}
