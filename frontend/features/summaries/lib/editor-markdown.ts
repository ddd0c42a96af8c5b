import TurndownService from "turndown";
import { parseInertHtml, preprocessMarkdownMath, toEditorHtml } from "../safe-content";

// Summaries are stored as Markdown and edited as HTML. Math ($$…$$) and task lists must
// survive both ways; marked and turndown know neither, so both are carried across by hand.

const MATH_PLACEHOLDER = (k: number) => `%%%MATHBLOCK${k}%%%`;
const PLACEHOLDER_PATTERN = /%%%MATHBLOCK(\d+)%%%/g;
const HAS_PLACEHOLDER = /%%%MATHBLOCK\d+%%%/;
const TASK_LINE = /^(\s*)- \[([ xX])\] (.*)$/gm;
// A marker in the item's text rather than an HTML comment: a comment at the start of an item
// would turn the whole item into raw HTML and lose its inline Markdown.
const TASK_MARK = { checked: "%%%TASKCHECKED%%%", unchecked: "%%%TASKUNCHECKED%%%" } as const;

interface Formula {
  latex: string;
  source: string;
}

function mathBlockElement(doc: Document, latex: string): HTMLElement {
  const block = doc.createElement("div");
  block.setAttribute("data-type", "math-block");
  block.setAttribute("data-latex", latex);
  block.className = "math-block-node";
  return block;
}

function markTaskItems(body: HTMLElement): void {
  const walker = body.ownerDocument.createTreeWalker(body, NodeFilter.SHOW_TEXT);
  const marked: Text[] = [];
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const text = node as Text;
    if (text.data.startsWith(TASK_MARK.checked) || text.data.startsWith(TASK_MARK.unchecked)) {
      marked.push(text);
    }
  }
  for (const text of marked) {
    const item = text.parentElement?.closest("li");
    const checked = text.data.startsWith(TASK_MARK.checked);
    text.data = text.data
      .slice(checked ? TASK_MARK.checked.length : TASK_MARK.unchecked.length)
      .replace(/^\s+/, "");
    if (!item || item.firstChild === null) continue;
    item.setAttribute("data-type", "taskItem");
    item.setAttribute("data-checked", checked ? "true" : "false");
  }
  for (const list of Array.from(body.querySelectorAll("ul"))) splitTaskRuns(list);
}

/**
 * Markdown joins a bullet list and a task list that follow each other into one list; the
 * editor holds them apart, so each run of task items becomes a task list of its own.
 */
function splitTaskRuns(list: HTMLElement): void {
  const items = Array.from(list.children).filter((child) => child.localName === "li");
  const isTask = (item: Element) => item.getAttribute("data-type") === "taskItem";
  if (!items.some(isTask)) return;
  const runs: Element[][] = [];
  for (const item of items) {
    const run = runs.at(-1);
    if (run && isTask(run[0]!) === isTask(item)) run.push(item);
    else runs.push([item]);
  }
  const lists = runs.map((run) => {
    const part = list.ownerDocument.createElement("ul");
    if (isTask(run[0]!)) part.setAttribute("data-type", "taskList");
    part.append(...run);
    return part;
  });
  list.replaceWith(...lists);
}

/** A paragraph with placeholders becomes paragraphs around block formulas. */
function splitParagraph(paragraph: HTMLElement, formulas: Formula[]): void {
  const doc = paragraph.ownerDocument;
  const parts: Node[] = [];
  let current = doc.createElement("p");
  for (const child of Array.from(paragraph.childNodes)) {
    if (child.nodeType !== Node.TEXT_NODE || !HAS_PLACEHOLDER.test(child.textContent ?? "")) {
      current.appendChild(child);
      continue;
    }
    const pieces = (child.textContent ?? "").split(/%%%MATHBLOCK(\d+)%%%/);
    pieces.forEach((piece, i) => {
      if (i % 2 === 0) {
        if (piece !== "") current.appendChild(doc.createTextNode(piece));
        return;
      }
      parts.push(current, mathBlockElement(doc, formulas[Number(piece)]?.latex ?? ""));
      current = doc.createElement("p");
    });
  }
  parts.push(current);
  paragraph.replaceWith(...parts);
}

function restoreFormulas(body: HTMLElement, formulas: Formula[]): void {
  for (const paragraph of Array.from(body.querySelectorAll("p"))) {
    if (HAS_PLACEHOLDER.test(paragraph.textContent ?? "") && paragraph.closest("pre") === null) {
      splitParagraph(paragraph, formulas);
    }
  }
  // Anywhere else (code, headings, tight list items) the formula goes back as its source text.
  const walker = body.ownerDocument.createTreeWalker(body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const text = node as Text;
    if (text.data.includes("%%%MATHBLOCK")) {
      text.data = text.data.replace(
        PLACEHOLDER_PATTERN,
        (_m, k) => formulas[Number(k)]?.source ?? "",
      );
    }
  }
}

function removeEmptyElements(body: HTMLElement): void {
  const blank = (el: Element) =>
    (el.textContent ?? "").trim() === "" && el.querySelector("[data-type^='math']") === null;
  for (const p of Array.from(body.querySelectorAll("p"))) {
    const onlyBreaks = Array.from(p.children).every((child) => child.localName === "br");
    if (blank(p) && onlyBreaks) p.remove();
  }
  for (const li of Array.from(body.querySelectorAll("li"))) if (blank(li)) li.remove();
  for (const list of Array.from(body.querySelectorAll("ul, ol")).reverse())
    if (blank(list)) list.remove();
}

/** Editor HTML (sanitised) of a stored Markdown summary. */
export function markdownToEditorHtml(markdown: string | null | undefined): string {
  if (!markdown) return "";
  const formulas: Formula[] = [];
  const prepared = preprocessMarkdownMath(markdown)
    .replace(/\$\$([\s\S]*?)\$\$/g, (source, inner: string) => {
      formulas.push({ latex: inner.trim(), source });
      return MATH_PLACEHOLDER(formulas.length - 1);
    })
    .replace(
      TASK_LINE,
      (_line, indent: string, box: string, text: string) =>
        `${indent}- ${box === " " ? TASK_MARK.unchecked : TASK_MARK.checked} ${text}`,
    );
  return toEditorHtml(prepared, (body) => {
    markTaskItems(body);
    restoreFormulas(body, formulas);
    removeEmptyElements(body);
  });
}

const isMath = (node: Node) => {
  const type = (node as Element).getAttribute?.("data-type");
  return type === "math-inline" || type === "math-block";
};
const latexOf = (node: Node) => (node as Element).getAttribute?.("data-latex") ?? "";
const mathMarkdown = (node: Node) => {
  const latex = latexOf(node);
  if (latex === "") return "";
  return (node as Element).getAttribute("data-type") === "math-block"
    ? `\n\n$$${latex}$$\n\n`
    : `$$${latex}$$`;
};

let converter: TurndownService | null = null;

function markdownConverter(): TurndownService {
  if (converter) return converter;
  const service = new TurndownService({
    headingStyle: "atx",
    bulletListMarker: "-",
    codeBlockStyle: "fenced",
    preformattedCode: true,
    blankReplacement: (_content, node) => {
      if (node.nodeName === "BR") return "\n";
      if (isMath(node)) return mathMarkdown(node);
      return "";
    },
  });
  // Text that looks like HTML stays text: stored Markdown is read again by other renderers.
  const escapeMarkdown = service.escape.bind(service);
  service.escape = (text: string) => escapeMarkdown(text).replace(/</g, "\\<");
  // Added first, so the task and empty-item rules below take precedence (later rules win).
  // The editor wraps every item in a paragraph; the item is still one tight line of Markdown.
  service.addRule("listItem", {
    filter: "li",
    replacement: (content, node) => {
      const parent = node.parentNode as Element | null;
      let prefix = "- ";
      if (parent?.nodeName === "OL") {
        const start = Number(parent.getAttribute("start") ?? 1);
        prefix = `${start + Array.prototype.indexOf.call(parent.children, node)}. `;
      }
      const body = content
        .trim()
        .replace(/\n{2,}/g, "\n")
        .replace(/\n/g, `\n${" ".repeat(prefix.length)}`);
      return `${prefix}${body}\n`;
    },
  });
  service.addRule("math", {
    filter: (node) => isMath(node),
    replacement: (_c, node) => mathMarkdown(node),
  });
  service.addRule("taskItem", {
    filter: (node) => node.nodeName === "LI" && node.getAttribute("data-type") === "taskItem",
    replacement: (content, node) => {
      const text = content.trim();
      if (text === "") return "";
      return `${(node as Element).getAttribute("data-checked") === "true" ? "- [x] " : "- [ ] "}${text}\n`;
    },
  });
  service.addRule("taskList", {
    filter: (node) => node.nodeName === "UL" && node.getAttribute("data-type") === "taskList",
    replacement: (content) => `\n\n${content}\n\n`,
  });
  service.addRule("checkboxItem", {
    filter: (node) =>
      node.nodeName === "LI" && node.querySelector("input[type='checkbox']") !== null,
    replacement: (content, node) => {
      const text = content.replace(/^\s+/, "").trim();
      if (text === "") return "";
      const box = (node as Element).querySelector("input[type='checkbox']")!;
      return `${box.hasAttribute("checked") ? "- [x] " : "- [ ] "}${text}\n`;
    },
  });
  service.addRule("blankItem", {
    filter: (node) =>
      node.nodeName === "LI" &&
      (node.textContent ?? "").trim() === "" &&
      node.querySelector("[data-type^='math']") === null,
    replacement: () => "",
  });
  converter = service;
  return service;
}

function tidyMarkdown(markdown: string): string {
  return markdown
    .split("\n")
    .map((line) => (/^\s*(?:-\s*\[\s*[xX]?\s*\]|-|\d+\.|\.\s*\[\s*\]?)\s*$/.test(line) ? "" : line))
    .join("\n")
    .replace(/\n{2,}(\$\$[\s\S]*?\$\$)\n{2,}/g, "\n\n$1\n\n")
    .replace(/\n{3,}/g, "\n\n")
    .trim();
}

/** Markdown of the editor's HTML; "" when the HTML cannot be converted. */
export function editorHtmlToMarkdown(html: string | null | undefined): string {
  if (!html) return "";
  try {
    const body = parseInertHtml(html);
    // A formula's element has no text of its own; giving it its formula keeps the converter's
    // white-space handling around it, while the math rule writes the formula unescaped.
    for (const math of Array.from(
      body.querySelectorAll("[data-type='math-inline'], [data-type='math-block']"),
    )) {
      math.textContent = latexOf(math);
    }
    for (const li of Array.from(body.querySelectorAll("li"))) {
      if ((li.textContent ?? "").trim() === "" && li.querySelector("[data-type^='math']") === null)
        li.remove();
    }
    for (const list of Array.from(body.querySelectorAll("ul, ol"))) {
      if (list.children.length === 0) list.remove();
    }
    return tidyMarkdown(markdownConverter().turndown(body));
  } catch (error) {
    console.error("Error converting HTML to markdown:", error);
    return "";
  }
}
