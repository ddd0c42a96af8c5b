import { describe, expect, it } from "vitest";
import { imagePdf } from "./image-pdf.ts";

const ONE_PIXEL_PNG =
  "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";

describe("image PDF", () => {
  it.each([
    [5400, 2700, "4050. 2025."],
    [2700, 5400, "2025. 4050."],
    [300, 300, "225. 225."],
  ])("puts a %d × %d image on one page of exactly its size", (width, height, mediaBoxPoints) => {
    const pdf = imagePdf({ width, height, dataUrl: ONE_PIXEL_PNG });
    expect(pdf.getNumberOfPages()).toBe(1);
    expect([pdf.internal.pageSize.getWidth(), pdf.internal.pageSize.getHeight()]).toEqual([
      width,
      height,
    ]);
    // A CSS pixel is three quarters of a PDF point.
    const text = pdf.output();
    expect(text).toContain(`/MediaBox [0 0 ${mediaBoxPoints}]`);
    const [w, h] = mediaBoxPoints.split(" ");
    expect(text).toContain(`${w} 0 0 ${h} 0. 0. cm`);
  });
});
