export {
  ActionItemsSection,
  type ActionItemsSectionProps,
} from "./components/action-items/ActionItemsSection";
export { ActionPreviewBubble } from "./components/action-items/ActionPreviewBubble";
export { AnimatedEmptyState } from "./components/animation/AnimatedEmptyState";
export { RiveAnimation } from "./components/animation/RiveAnimation";
export { ProcessingPlaceholder } from "./components/summary/ProcessingPlaceholder";
export { SummaryEditor } from "./components/editor/SummaryEditor";
export { HighlightMatch } from "../../shared/components/HighlightMatch";
export { SummaryMarkdown } from "./components/summary/SummaryMarkdown";
export { SummaryTab, type SummaryTabProps } from "./components/summary/SummaryTab";
export { useNormalizedSegments } from "./hooks/useNormalizedSegments";
export { useSummaryVersions } from "./hooks/useSummaryVersions";
export {
  normalizeActionItem,
  normalizeActionItems,
  type SummaryActionItem,
} from "./lib/action-items";
export { editorHtmlToMarkdown, markdownToEditorHtml } from "./lib/editor-markdown";
export * from "./lib/formatters";
export { requestMathEdit, type MathEditRequest } from "./lib/math-edit-request";
export * from "./lib/speaker-labels";
export { summaryToBlocks, type SummaryBlock } from "./lib/summary-blocks";
export type { Summarization, SummaryMetadata } from "./lib/summary-versions";
export {
  normalizeTranscriptSegments,
  segmentText,
  type TranscriptLine,
} from "../../shared/recording-content/transcript-segments";
export { preprocessMarkdownMath, SafeMarkdown, SummaryErrorState } from "./safe-content";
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
// The document builders take the normalisers' output above; these are the rest of their input.
export type { SpeakerNames, SummaryValue } from "./lib/types";
export { downloadAudioFile } from "./api/download-audio-file";
export { exportRecordingAssets, type ExportFile } from "./api/export-recording-assets";
export { resolveExportOrgContext, type OrgContext } from "./api/resolve-export-org-context";
export { summaryText } from "./lib/summary-view";
export { actionItemsOf, orderSummarizations, summaryContentOf } from "./lib/summary-versions";
