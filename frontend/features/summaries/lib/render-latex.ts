import katex from "katex";
import { KATEX_LIMITS } from "../safe-content";

/**
 * Typesets a formula into `target`. KaTeX builds the nodes itself (styles through the DOM,
 * which the page's style policy allows), so no HTML text is ever parsed; a formula KaTeX
 * cannot read shows as red text.
 */
export function renderLatex(target: HTMLElement, latex: string, displayMode: boolean): void {
  try {
    katex.render(latex, target, {
      ...KATEX_LIMITS,
      displayMode,
      throwOnError: false,
      errorColor: "#cc0000",
      strict: false,
      trust: false,
    });
  } catch {
    const fallback = target.ownerDocument.createElement("span");
    fallback.className = "katex-error";
    fallback.textContent = latex;
    target.replaceChildren(fallback);
  }
}
