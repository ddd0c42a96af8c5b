// Summaries arrive as plain text, Markdown objects or structured sections/components; every
// viewer and export reads this one block form. Inputs are never changed.

export interface SummaryBlock {
  type: "paragraph" | "heading" | "list" | "raw";
  text?: string;
  items?: string[];
}

type Json = Record<string, unknown>;

const isObject = (value: unknown): value is Json =>
  typeof value === "object" && value !== null && !Array.isArray(value);
const nonBlank = (value: unknown): value is string =>
  typeof value === "string" && value.trim() !== "";

function chunks(text: string): string[] {
  return text
    .split(/\n{2,}/)
    .map((chunk) => chunk.trim())
    .filter((chunk) => chunk !== "");
}

const MARKDOWN_HEADING = /^#{1,3}\s+/;

function markdownBlocks(markdown: string): SummaryBlock[] {
  return chunks(markdown).map((chunk) =>
    MARKDOWN_HEADING.test(chunk)
      ? { type: "heading", text: chunk.replace(MARKDOWN_HEADING, "") }
      : { type: "paragraph", text: chunk },
  );
}

function firstPresent(source: Json, keys: string[]): unknown {
  for (const key of keys) {
    if (source[key] !== undefined && source[key] !== null) return source[key];
  }
  return undefined;
}

function sectionBlocks(section: unknown): SummaryBlock[] {
  if (!isObject(section)) return [];
  const blocks: SummaryBlock[] = [];
  if (nonBlank(section.title)) blocks.push({ type: "heading", text: section.title.trim() });
  const body = firstPresent(section, ["content", "summary", "text"]);
  if (nonBlank(body)) blocks.push({ type: "paragraph", text: body.trim() });
  if (Array.isArray(section.bullets)) {
    const bullets = section.bullets.filter((b): b is string => typeof b === "string");
    if (bullets.length > 0) blocks.push({ type: "list", items: bullets });
  }
  if (Array.isArray(section.items)) {
    const items = section.items
      .map((item) => (isObject(item) ? firstPresent(item, ["text", "title", "content"]) : item))
      .filter((item): item is string => typeof item === "string");
    if (items.length > 0) blocks.push({ type: "list", items });
  }
  return blocks;
}

function componentBlocks(component: unknown): SummaryBlock[] {
  if (!isObject(component)) return [];
  const value = component.text ?? component.content;
  switch (component.type) {
    case "ul": {
      const items = (Array.isArray(component.items) ? component.items : [])
        .map((item) => (isObject(item) ? item.text : item))
        .filter((item): item is string => typeof item === "string");
      return [{ type: "list", items }];
    }
    case "h1":
    case "h2":
    case "h3":
      return nonBlank(value) ? [{ type: "heading", text: value.trim() }] : [];
    default:
      return nonBlank(value) ? [{ type: "paragraph", text: value.trim() }] : [];
  }
}

/** The block form of a summary in any of the backend's shapes. */
export function summaryToBlocks(summary: unknown): SummaryBlock[] {
  if (typeof summary === "string")
    return chunks(summary).map((text) => ({ type: "paragraph", text }));
  if (!isObject(summary)) return [];
  const blocks: SummaryBlock[] = [];
  if (nonBlank(summary.markdown)) blocks.push(...markdownBlocks(summary.markdown));
  if (Array.isArray(summary.sections)) blocks.push(...summary.sections.flatMap(sectionBlocks));
  if (Array.isArray(summary.components))
    blocks.push(...summary.components.flatMap(componentBlocks));
  for (const key of ["tldr", "caption", "content"]) {
    const value = summary[key];
    if (nonBlank(value)) blocks.push({ type: "paragraph", text: value.trim() });
  }
  if (blocks.length === 0) blocks.push({ type: "raw", text: JSON.stringify(summary, null, 2) });
  return blocks;
}
