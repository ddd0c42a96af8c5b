import { jsPDF } from "jspdf";
import { registerStyledFonts } from "./pdf-fonts";
import { PdfTextRuns } from "./pdf-text-runs";
import { stripInlineMarkdown } from "./strip-markdown";
import { actionItemMeta, actionItemRows, speakerNameOf } from "./text-documents";
import type { SummaryActionItem } from "./action-items";
import type { SummaryBlock } from "./summary-blocks";
import type { TranscriptLine } from "../../../shared/recording-content/transcript-segments";
import { ACTION_ITEMS_EMPTY, SUMMARY_EMPTY, TRANSCRIPT_EMPTY, type SpeakerNames } from "./types";

export const PDF_MARGIN = 35;
export const PDF_LINE_HEIGHT = 18;
export const PDF_H1_SIZE = 22;
export const PDF_H2_SIZE = 17;
export const PDF_H3_SIZE = 15;
export const PDF_BODY_SIZE = 13;
export const PDF_META_SIZE = 10;
export const PDF_PAGE_NUMBER_SIZE = 10;
export const PDF_TAGLINE = "Your personal AI assistant";

const BLACK: [number, number, number] = [0, 0, 0];
const GREY: [number, number, number] = [107, 114, 128];
const RULE: [number, number, number] = [192, 192, 192];
const FAMILIES: Array<[string, string]> = [
  ["Inter", "normal"],
  ["Inter", "bold"],
  ["InstrumentSerif", "normal"],
];

/** A styled document: the jsPDF document and its text writer with font fallback. */
export interface StyledPdf {
  doc: jsPDF;
  text: PdfTextRuns;
}

/** A new A4 document in points with the document fonts and, when the texts need it, the fallback. */
export async function createStyledPdf(texts: string[] = []): Promise<StyledPdf> {
  const doc = new jsPDF({
    unit: "pt",
    format: "a4",
    orientation: "portrait",
    putOnlyUsedFonts: true,
  });
  await registerStyledFonts(doc);
  const text = new PdfTextRuns(doc);
  await text.prepare(["Murvel", PDF_TAGLINE, ...texts], FAMILIES);
  return { doc, text };
}

export function setPdfFont(pdf: StyledPdf, family: string, style: "normal" | "bold"): void {
  pdf.text.setFont(family, style);
}

function pageWidth(doc: jsPDF): number {
  return doc.internal.pageSize.getWidth();
}

function pageHeight(doc: jsPDF): number {
  return doc.internal.pageSize.getHeight();
}

function style(
  pdf: StyledPdf,
  family: string,
  weight: "normal" | "bold",
  size: number,
  color = BLACK,
) {
  setPdfFont(pdf, family, weight);
  pdf.doc.setFontSize(size);
  pdf.doc.setTextColor(...color);
}

/** 'm:ss' with minutes unpadded and uncapped. */
function clock(seconds: number): string {
  const total = Math.max(0, Math.round(seconds));
  return `${Math.floor(total / 60)}:${String(total % 60).padStart(2, "0")}`;
}

function exportDay(): string {
  return new Date().toLocaleDateString("en-US", {
    month: "short",
    day: "numeric",
    year: "numeric",
  });
}

/** Draws the first page's header; answers the y where the content starts. */
export function drawPdfHeader(
  pdf: StyledPdf,
  title: string,
  duration?: number,
  top = PDF_MARGIN,
): number {
  const { doc } = pdf;
  const right = pageWidth(doc) - PDF_MARGIN;
  let y = top;
  style(pdf, "InstrumentSerif", "normal", 18);
  pdf.text.draw("Murvel", PDF_MARGIN, y + 4);
  style(pdf, "Inter", "normal", PDF_META_SIZE, GREY);
  const date = duration && duration > 0 ? `${exportDay()}  •  ${clock(duration)}` : exportDay();
  pdf.text.drawRight(date, right, y + 4);
  y += 16;
  style(pdf, "Inter", "normal", 9, GREY);
  pdf.text.draw(PDF_TAGLINE, PDF_MARGIN, y);
  y += 18;
  style(pdf, "InstrumentSerif", "normal", 20);
  pdf.text.draw(title, PDF_MARGIN, y);
  y += 12;
  doc.setDrawColor(...RULE);
  doc.setLineWidth(1);
  doc.line(PDF_MARGIN, y, right, y);
  return y + 20;
}

export function drawPdfFooter(pdf: StyledPdf, page: number, pages: number): void {
  const { doc } = pdf;
  const bottom = pageHeight(doc) - 20;
  const right = pageWidth(doc) - PDF_MARGIN;
  doc.setDrawColor(...RULE);
  doc.setLineWidth(0.5);
  doc.line(PDF_MARGIN, bottom - 15, right, bottom - 15);
  style(pdf, "Inter", "normal", 9, GREY);
  pdf.text.draw(PDF_TAGLINE, PDF_MARGIN, bottom);
  style(pdf, "Inter", "normal", PDF_PAGE_NUMBER_SIZE, GREY);
  pdf.text.drawRight(`Page ${page} of ${pages}`, right, bottom);
}

/** y, or the top of a new page when the space needed does not fit above the footer. */
export function ensurePdfSpace(pdf: StyledPdf, y: number, needed = 36): number {
  if (y + needed > pageHeight(pdf.doc) - 50) {
    pdf.doc.addPage();
    return PDF_MARGIN;
  }
  return y;
}

function drawWrapped(
  pdf: StyledPdf,
  text: string,
  x: number,
  y: number,
  width: number,
  advance: number,
): number {
  for (const line of pdf.text.wrap(text, width)) {
    y = ensurePdfSpace(pdf, y);
    pdf.text.draw(line, x, y);
    y += advance;
  }
  return y;
}

/** Draws Markdown lines (headings, numbered items, bullets, text); answers the y after them. */
export function renderMarkdownLines(
  pdf: StyledPdf,
  text: string,
  y: number,
  width: number,
): number {
  for (const raw of text.split("\n")) {
    const line = raw.trim();
    if (line === "") {
      y += 8;
      continue;
    }
    y = ensurePdfSpace(pdf, y, 36);
    const heading = /^(#{1,6})\s+(.*)$/.exec(line);
    const numbered = /^(\d+)\\?\.\s+(.*)$/.exec(line);
    const bullet = /^[-•*+]\s+(.*)$/.exec(line);
    if (heading) {
      const [, marks = "#", title = ""] = heading;
      const size =
        marks.length === 1 ? PDF_H1_SIZE : marks.length === 2 ? PDF_H2_SIZE : PDF_H3_SIZE;
      style(pdf, "Inter", "bold", size);
      y = drawWrapped(pdf, stripInlineMarkdown(title), PDF_MARGIN, y, width, 20) + 6;
    } else if (numbered) {
      const [, number = "", rest = ""] = numbered;
      style(pdf, "Inter", "normal", PDF_BODY_SIZE);
      const item = `${number}. ${stripInlineMarkdown(rest)}`;
      y = drawWrapped(pdf, item, PDF_MARGIN, y, width, PDF_LINE_HEIGHT) + 6;
    } else if (bullet) {
      style(pdf, "Inter", "normal", PDF_BODY_SIZE);
      const lines = pdf.text.wrap(`•  ${stripInlineMarkdown(bullet[1] ?? "")}`, width - 10);
      lines.forEach((part, index) => {
        y = ensurePdfSpace(pdf, y);
        pdf.text.draw(part, index === 0 ? PDF_MARGIN : PDF_MARGIN + 14, y);
        y += PDF_LINE_HEIGHT;
      });
      y += 4;
    } else {
      style(pdf, "Inter", "normal", PDF_BODY_SIZE);
      y = drawWrapped(pdf, stripInlineMarkdown(line), PDF_MARGIN, y, width, PDF_LINE_HEIGHT) + 6;
    }
  }
  return y;
}

function finish(pdf: StyledPdf): Uint8Array {
  const pages = pdf.doc.getNumberOfPages();
  for (let page = 1; page <= pages; page += 1) {
    pdf.doc.setPage(page);
    drawPdfFooter(pdf, page, pages);
  }
  return new Uint8Array(pdf.doc.output("arraybuffer"));
}

function emptyState(pdf: StyledPdf, text: string, y: number): Uint8Array {
  style(pdf, "Inter", "normal", PDF_BODY_SIZE, GREY);
  pdf.text.draw(text, PDF_MARGIN, y);
  return finish(pdf);
}

function contentWidth(pdf: StyledPdf): number {
  return pageWidth(pdf.doc) - 2 * PDF_MARGIN;
}

function blockLines(blocks: SummaryBlock[]): string[] {
  const lines: string[] = [];
  for (const block of blocks) {
    if (block.type === "heading") lines.push(`## ${stripInlineMarkdown(block.text ?? "")}`);
    else if (block.type === "list") lines.push(...(block.items ?? []).map((item) => `- ${item}`));
    else lines.push(...(block.text ?? "").split("\n"));
    lines.push("");
  }
  return lines;
}

export async function summaryToPdf(blocks: SummaryBlock[], duration?: number): Promise<Uint8Array> {
  const lines = blockLines(blocks);
  const pdf = await createStyledPdf(["Summary", SUMMARY_EMPTY, ...lines]);
  const y = drawPdfHeader(pdf, "Summary", duration);
  if (blocks.length === 0) return emptyState(pdf, SUMMARY_EMPTY, y);
  renderMarkdownLines(pdf, lines.join("\n"), y, contentWidth(pdf));
  return finish(pdf);
}

export async function actionItemsToPdf(
  items: SummaryActionItem[],
  duration?: number,
): Promise<Uint8Array> {
  const texts = items.flatMap((item) => [
    item.title,
    item.owner ?? "",
    item.dueDate ?? "",
    item.description ?? "",
    ...actionItemRows(item).map((row) => row.title),
  ]);
  const pdf = await createStyledPdf(["Action Items", ...texts]);
  let y = drawPdfHeader(pdf, "Action Items", duration);
  if (items.length === 0) return emptyState(pdf, ACTION_ITEMS_EMPTY, y);
  const width = contentWidth(pdf);
  for (const item of items) {
    y = ensurePdfSpace(pdf, y, 72);
    style(pdf, "Inter", "bold", PDF_H2_SIZE);
    for (const line of pdf.text.wrap(item.title, width)) {
      pdf.text.draw(line, PDF_MARGIN, y);
      y += 20;
    }
    const meta = actionItemMeta(item, "  |  ");
    if (meta) {
      style(pdf, "Inter", "normal", PDF_META_SIZE, GREY);
      pdf.text.draw(meta, PDF_MARGIN, y);
      y += PDF_LINE_HEIGHT;
    }
    if (item.description) {
      style(pdf, "Inter", "normal", PDF_BODY_SIZE);
      y = drawWrapped(pdf, item.description, PDF_MARGIN, y, width, PDF_LINE_HEIGHT);
    }
    y += 4;
    for (const row of actionItemRows(item)) {
      y = ensurePdfSpace(pdf, y);
      pdf.doc.setDrawColor(...BLACK);
      pdf.doc.setLineWidth(1);
      pdf.doc.rect(39, y - 9, 10, 10);
      style(pdf, "Inter", "normal", PDF_BODY_SIZE);
      for (const line of pdf.text.wrap(row.title, width - 24)) {
        pdf.text.draw(line, 55, y);
        y += PDF_LINE_HEIGHT;
      }
    }
    y += 14;
  }
  return finish(pdf);
}

export async function transcriptStyledPdf(
  segments: TranscriptLine[],
  names: SpeakerNames,
  duration?: number,
): Promise<Uint8Array> {
  const texts = segments.flatMap((segment) => [speakerNameOf(segment, names), segment.text ?? ""]);
  const pdf = await createStyledPdf(["Transcript", TRANSCRIPT_EMPTY, ...texts]);
  let y = drawPdfHeader(pdf, "Transcript", duration);
  if (segments.length === 0) return emptyState(pdf, TRANSCRIPT_EMPTY, y);
  const width = contentWidth(pdf);
  let previous: string | null = null;
  for (const segment of segments) {
    const name = speakerNameOf(segment, names);
    if (name !== previous) {
      y = ensurePdfSpace(pdf, y, 54);
      if (y > 75) y += 8;
      style(pdf, "Inter", "bold", PDF_BODY_SIZE);
      pdf.text.draw(`${name}:`, PDF_MARGIN, y);
      y += PDF_LINE_HEIGHT;
    }
    previous = name;
    style(pdf, "Inter", "normal", PDF_BODY_SIZE);
    y = drawWrapped(pdf, segment.text ?? "", PDF_MARGIN, y, width, PDF_LINE_HEIGHT);
  }
  return finish(pdf);
}
