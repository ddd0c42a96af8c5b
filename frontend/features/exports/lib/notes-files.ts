import {
  exportSpeakerNames,
  normalizeActionItems,
  normalizeTranscriptSegments,
  summaryContentOf,
  applySpeakerNamesDeep,
  type SpeakerNames,
  type Summarization,
  type SummaryValue,
} from "../../summaries";
import type { RecordingDetails } from "../../../shared/types/recording";
import {
  actionItemsExportEntry,
  summaryExportEntry,
  transcriptExportEntry,
  type DocxMaker,
} from "./document-entries";
import type { ZipFile } from "./export-kinds";
import { exportSummarization } from "./export-summarization";
import { mindMapExportEntry } from "./mind-map-entry";

export interface NotesChoice {
  format: string;
  summary: boolean;
  actionItems: boolean;
  mindMap: boolean;
  transcript: boolean;
}

export const ALL_PDF_NOTES: NotesChoice = {
  format: "pdf",
  summary: true,
  actionItems: true,
  mindMap: true,
  transcript: true,
};

type Json = Record<string, unknown>;
const objectOf = (value: unknown): Json =>
  value && typeof value === "object" ? (value as Json) : {};

const noDocx: DocxMaker = async () => null;

/**
 * One recording's notes as files without a folder, in the order summary, action items, mind
 * map (always PDF), transcript; each only when it has content and its switch is on.
 */
export async function notesFiles(
  details: RecordingDetails,
  title: string,
  duration: number | undefined,
  choice: NotesChoice,
  docx: DocxMaker = noDocx,
  names?: SpeakerNames,
  /** The version shown on the recording page; else the one an export takes. */
  shownVersion?: Summarization,
): Promise<ZipFile[]> {
  const version =
    shownVersion ??
    exportSummarization(details.summarizations as Parameters<typeof exportSummarization>[0]);
  const summary = summaryContentOf(version) as SummaryValue | undefined | null;
  const v2 = objectOf(version?.v2);
  const speakers = details.speakers as Parameters<typeof exportSpeakerNames>[0];
  const items = normalizeActionItems(
    applySpeakerNamesDeep(v2.actionItems ?? version?.actionItems, speakers),
  );
  const segments = normalizeTranscriptSegments(objectOf(details.transcription).transcription);
  const speakerNames = names ?? exportSpeakerNames(speakers);
  const files: Array<ZipFile | null> = [];
  const { format } = choice;
  if (choice.summary && summary) {
    files.push(await summaryExportEntry("", summary, format, duration, title, docx));
  }
  if (choice.actionItems && items.length > 0) {
    files.push(await actionItemsExportEntry("", items, format, duration, title, docx));
  }
  if (choice.mindMap) files.push(await mindMapExportEntry("", version, title, "pdf", duration));
  if (choice.transcript && segments.length > 0) {
    files.push(
      await transcriptExportEntry("", segments, speakerNames, format, duration, title, docx),
    );
  }
  return files.filter((file): file is ZipFile => file !== null);
}

const MIME_TYPES: Record<string, string> = {
  pdf: "application/pdf",
  docx: "application/vnd.openxmlformats-officedocument.wordprocessingml.document",
  txt: "text/plain",
  md: "text/markdown",
};

export function mimeTypeOf(filename: string): string {
  return MIME_TYPES[filename.split(".").pop()?.toLowerCase() ?? ""] ?? "application/octet-stream";
}
