export const EXPORT_PIXEL_RATIO_PNG = 4;
export const EXPORT_PIXEL_RATIO_PDF = 4;
export const EXPORT_IMAGE_MAX_SIZE = 5400;
export const IMAGE_EXPORT_FORMAT = "PNG";
export const EXPORT_IMAGE_MIME = "image/png";
export const EXPORT_BACKGROUND_COLOR = "#ffffff";

/** Beyond these a canvas fails in WebKit or costs gigabytes: a capture is scaled to stay inside. */
export const MAX_CAPTURE_PIXELS = 64_000_000;
export const MAX_CAPTURE_EDGE = 16_384;
