export {
  ActionItemsSection,
  type ActionItemsSectionProps,
} from "./components/action-items/ActionItemsSection";
export { ActionPreviewBubble } from "./components/action-items/ActionPreviewBubble";
export { AnimatedEmptyState } from "./components/animation/AnimatedEmptyState";
export { RiveAnimation } from "./components/animation/RiveAnimation";
export { SummaryEditor } from "./components/editor/SummaryEditor";
export { HighlightMatch } from "./components/summary/HighlightMatch";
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
export { normalizeTranscriptSegments, type TranscriptLine } from "./lib/transcript-segments";
export { preprocessMarkdownMath, SafeMarkdown, SummaryErrorState } from "./safe-content";
