import DOMPurify, { type Config } from "dompurify";
import { marked } from "marked";
import { isSafeLinkHref } from "./link-rule";

// What the rich-text editor can hold, and nothing else: its blocks and marks, task lists,
// math nodes (formula in data-latex) and links. Tables are kept so their text survives.
const EDITOR_HTML: Config = {
  ALLOWED_TAGS: [
    "p",
    "br",
    "h1",
    "h2",
    "h3",
    "h4",
    "h5",
    "h6",
    "strong",
    "b",
    "em",
    "i",
    "u",
    "s",
    "del",
    "code",
    "pre",
    "blockquote",
    "ul",
    "ol",
    "li",
    "a",
    "hr",
    "span",
    "div",
    "table",
    "thead",
    "tbody",
    "tr",
    "th",
    "td",
  ],
  ALLOWED_ATTR: ["href", "class", "start", "data-type", "data-checked", "data-latex"],
  ALLOW_DATA_ATTR: false,
  ALLOW_ARIA_ATTR: false,
  KEEP_CONTENT: true,
};

/** Links the editor may hold: the shared rule, plus in-page "#" anchors a person typed. */
export function isEditorLinkHref(href: string | null | undefined): href is string {
  if (typeof href !== "string") return false;
  return /^#\S*$/.test(href.trim()) || isSafeLinkHref(href);
}

let purifier: ReturnType<typeof DOMPurify> | null = null;

// An instance of our own, so that the link hook cannot leak into another use of the library.
function editorPurifier(): ReturnType<typeof DOMPurify> {
  if (purifier) return purifier;
  purifier = DOMPurify(window);
  purifier.addHook("afterSanitizeAttributes", (node) => {
    if (node.nodeName === "A" && !isEditorLinkHref(node.getAttribute("href"))) {
      node.removeAttribute("href");
    }
  });
  return purifier;
}

/** Sanitises HTML for the editor: everything outside the editor's forms is removed. */
export function sanitizeEditorHtml(html: string): string {
  return editorPurifier().sanitize(html, { ...EDITOR_HTML, RETURN_TRUSTED_TYPE: false }) as string;
}

/** Parses HTML into an inert document: nothing in it loads or runs. */
export function parseInertHtml(html: string): HTMLElement {
  return new DOMParser().parseFromString(html, "text/html").body;
}

/**
 * Markdown to HTML for the editor's setContent. marked passes raw HTML through, so its
 * output is reshaped on an inert document and then sanitised; nothing touches a live page.
 */
export function toEditorHtml(markdown: string, reshape?: (body: HTMLElement) => void): string {
  const body = parseInertHtml(marked.parse(markdown, { async: false }));
  reshape?.(body);
  return sanitizeEditorHtml(body.innerHTML);
}
