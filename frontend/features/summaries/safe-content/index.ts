export { SafeMarkdown, type SafeMarkdownProps } from "./SafeMarkdown";
export { SummaryErrorState } from "./SummaryErrorState";
export { isSafeImageSrc, isSafeLinkHref } from "./link-rule";
export { KATEX_LIMITS } from "./katex-options";
export { preprocessMarkdownMath } from "./preprocess-markdown-math";
export {
  isEditorLinkHref,
  parseInertHtml,
  sanitizeEditorHtml,
  toEditorHtml,
} from "./to-editor-html";
