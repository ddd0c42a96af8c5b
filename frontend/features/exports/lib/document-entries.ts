import {
  actionItemsToMarkdown,
  actionItemsToPdf,
  actionItemsToText,
  summaryToBlocks,
  summaryToMarkdown,
  summaryToPdf,
  summaryToText,
  transcriptStyledPdf,
  transcriptToMarkdown,
  transcriptToText,
  type SpeakerNames,
  type SummaryActionItem,
  type SummaryValue,
  type TranscriptLine,
} from "../../summaries";
import type { ZipFile } from "./export-kinds";

/** Makes a DOCX of Markdown; none when it cannot be made. */
export type DocxMaker = (
  markdown: string,
  fileName: string,
  documentType: string,
) => Promise<Uint8Array | null>;

const utf8 = (text: string) => new TextEncoder().encode(text);
const at = (folder: string, stem: string, format: string) =>
  folder ? `${folder}/${stem}.${format}` : `${stem}.${format}`;

// One document in one of the four formats; Markdown is what the DOCX is made of.
async function documentEntry(
  folder: string,
  stem: string,
  documentType: string,
  format: string,
  makers: { pdf(): Promise<Uint8Array>; txt(): string; md(): string },
  docx: DocxMaker,
): Promise<ZipFile | null> {
  const filename = at(folder, stem, format);
  switch (format) {
    case "pdf":
      return { filename, bytes: await makers.pdf() };
    case "txt":
      return { filename, bytes: utf8(makers.txt()) };
    case "md":
      return { filename, bytes: utf8(makers.md()) };
    case "docx": {
      const bytes = await docx(makers.md(), folder ? `${folder}-${stem}` : stem, documentType);
      return bytes ? { filename, bytes } : null;
    }
    default:
      return null;
  }
}

export function summaryExportEntry(
  folder: string,
  summary: SummaryValue,
  format: string,
  duration: number | undefined,
  title: string,
  docx: DocxMaker,
): Promise<ZipFile | null> {
  return documentEntry(
    folder,
    "summary",
    "Summary",
    format,
    {
      pdf: () => summaryToPdf(summaryToBlocks(summary), duration),
      txt: () => summaryToText(summary, summaryToBlocks),
      md: () => summaryToMarkdown(summary, summaryToBlocks, title),
    },
    docx,
  );
}

export function actionItemsExportEntry(
  folder: string,
  items: SummaryActionItem[],
  format: string,
  duration: number | undefined,
  title: string,
  docx: DocxMaker,
): Promise<ZipFile | null> {
  return documentEntry(
    folder,
    "action-items",
    "Action Items",
    format,
    {
      pdf: () => actionItemsToPdf(items, duration),
      txt: () => actionItemsToText(items, title),
      md: () => actionItemsToMarkdown(items, title),
    },
    docx,
  );
}

export function transcriptExportEntry(
  folder: string,
  segments: TranscriptLine[],
  names: SpeakerNames,
  format: string,
  duration: number | undefined,
  title: string,
  docx: DocxMaker,
): Promise<ZipFile | null> {
  return documentEntry(
    folder,
    "transcription",
    "Transcript",
    format,
    {
      pdf: () => transcriptStyledPdf(segments, names, duration),
      txt: () => transcriptToText(segments, names, title),
      md: () => transcriptToMarkdown(segments, names, title),
    },
    docx,
  );
}
