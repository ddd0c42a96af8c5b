export { bytesToBase64, exportFolderName, slugifyFileName } from "./lib/export-names";
export {
  actionItemsToMarkdown,
  normalizeSummaryMarkdown,
  summaryToMarkdown,
} from "./lib/markdown-documents";
export { loadPdfFonts } from "./lib/pdf-fonts";
export { markdownToPlainText, stripInlineMarkdown } from "./lib/strip-markdown";
export {
  actionItemsToPdf,
  createStyledPdf,
  drawPdfFooter,
  drawPdfHeader,
  ensurePdfSpace,
  renderMarkdownLines,
  setPdfFont,
  summaryToPdf,
  transcriptStyledPdf,
} from "./lib/styled-pdf";
export {
  actionItemsToText,
  formatDueDate,
  summaryToText,
  transcriptToMarkdown,
  transcriptToText,
} from "./lib/text-documents";
export { actionItemsPdfSpec, buildTextPdf, transcriptToPdf } from "./lib/text-pdf";
export type {
  SpeakerNames,
  SummaryActionItem,
  SummaryBlock,
  SummaryValue,
  TranscriptLine,
} from "./lib/types";
