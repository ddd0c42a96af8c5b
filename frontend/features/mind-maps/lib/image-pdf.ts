import { jsPDF } from "jspdf";
import { IMAGE_EXPORT_FORMAT } from "./export-settings.ts";
import type { RasterizedImage } from "./rasterize-image.ts";

/** One page of exactly the image's size, in pixel units, with the image at its origin. */
export function imagePdf(image: RasterizedImage): jsPDF {
  const orientation = image.width >= image.height ? "landscape" : "portrait";
  const pdf = new jsPDF({
    orientation,
    unit: "px",
    format: [image.width, image.height],
    hotfixes: ["px_scaling"],
  });
  pdf.addImage(
    image.dataUrl,
    IMAGE_EXPORT_FORMAT,
    0,
    0,
    image.width,
    image.height,
    undefined,
    "FAST",
  );
  return pdf;
}
