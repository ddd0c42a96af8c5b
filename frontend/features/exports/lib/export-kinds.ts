export type ExportKind = "transcript" | "summary" | "actionItems" | "mindMap" | "audio";
export type DocumentFormat = "pdf" | "docx" | "txt" | "md";
export type MindMapFormat = "png" | "jpg" | "pdf";

export interface BulkExportOptions {
  /** The kinds in the order their entries are made. */
  types: ExportKind[];
  formats: Partial<Record<ExportKind, string>>;
}

/** One finished file of an archive: its path inside it and its bytes. */
export interface ZipFile {
  filename: string;
  bytes: Uint8Array;
}

export const BULK_EXPORT_TYPES: ReadonlyArray<{ kind: ExportKind; label: string }> = [
  { kind: "transcript", label: "Full transcript" },
  { kind: "summary", label: "AI summary" },
  { kind: "actionItems", label: "Action items" },
  { kind: "mindMap", label: "Mind map" },
  { kind: "audio", label: "Audio recordings" },
];

const DOCUMENT_FORMATS = [
  { value: "pdf", label: "PDF" },
  { value: "docx", label: "DOCX" },
  { value: "txt", label: "TXT" },
  { value: "md", label: "MD" },
];

export const BULK_EXPORT_FORMAT_OPTIONS: Record<
  ExportKind,
  ReadonlyArray<{ value: string; label: string }>
> = {
  transcript: DOCUMENT_FORMATS,
  summary: DOCUMENT_FORMATS,
  actionItems: DOCUMENT_FORMATS,
  mindMap: [
    { value: "png", label: "PNG" },
    { value: "jpg", label: "JPG" },
    { value: "pdf", label: "PDF" },
  ],
  audio: [{ value: "original", label: "Original" }],
};

export const BULK_EXPORT_DEFAULT_FORMATS: Record<ExportKind, string> = {
  transcript: "pdf",
  summary: "pdf",
  actionItems: "pdf",
  mindMap: "png",
  audio: "original",
};

/** Pixel ratio of mind-map captures in a bulk export. */
export const BULK_EXPORT_PIXEL_RATIO = 2;
