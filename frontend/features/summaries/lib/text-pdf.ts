import { jsPDF } from "jspdf";
import { PdfTextRuns } from "./pdf-text-runs";
import { actionItemLines, speakerNameOf } from "./text-documents";
import type { SummaryActionItem } from "./action-items";
import type { TranscriptLine } from "../../../shared/recording-content/transcript-segments";
import { ACTION_ITEMS_EMPTY, TRANSCRIPT_EMPTY, type SpeakerNames } from "./types";

const MARGIN = 40;

/** A US Letter document in Helvetica: the title, then the lines wrapped to the page. */
export async function buildTextPdf(title: string, lines: string[]): Promise<Uint8Array> {
  const doc = new jsPDF({
    unit: "pt",
    format: "letter",
    orientation: "portrait",
    putOnlyUsedFonts: true,
  });
  const text = new PdfTextRuns(doc);
  await text.prepare([title, ...lines], [["helvetica", "normal"]]);
  const width = doc.internal.pageSize.getWidth() - 2 * MARGIN;
  const bottom = doc.internal.pageSize.getHeight() - MARGIN;
  text.setFont("helvetica", "normal");
  doc.setFontSize(18);
  text.draw(title, MARGIN, MARGIN);
  let y = 64;
  doc.setFontSize(11);
  for (const line of lines) {
    for (const piece of text.wrap(line, width)) {
      if (y > bottom) {
        doc.addPage();
        y = MARGIN;
        doc.setFontSize(11);
      }
      text.draw(piece, MARGIN, y);
      y += 16;
    }
    y += 4;
  }
  return new Uint8Array(doc.output("arraybuffer"));
}

export function actionItemsPdfSpec(items: SummaryActionItem[]): {
  filename: string;
  title: string;
  lines: string[];
} {
  return {
    filename: "action-items.pdf",
    title: "Action items",
    lines: items.length === 0 ? [ACTION_ITEMS_EMPTY] : actionItemLines(items),
  };
}

export function transcriptToPdf(
  segments: TranscriptLine[],
  names: SpeakerNames,
): Promise<Uint8Array> {
  const lines: string[] = [];
  if (segments.length === 0) lines.push(TRANSCRIPT_EMPTY);
  let previous: string | null = null;
  for (const segment of segments) {
    const name = speakerNameOf(segment, names);
    if (name !== previous) {
      if (previous !== null) lines.push("");
      lines.push(`${name}:`);
    }
    previous = name;
    lines.push(segment.text ?? "");
  }
  return buildTextPdf("Transcription", lines);
}
