import {
  applySpeakerNamesDeep,
  applySpeakerNamesToSummary,
  exportFolderName,
  exportSpeakerNames,
  normalizeActionItems,
  normalizeTranscriptSegments,
  slugifyFileName,
  summaryContentOf,
  type SummaryValue,
} from "../../summaries";
import type { Recording, RecordingDetails } from "../../../shared/types/recording";
import { audioExtension } from "./audio-file-names";
import {
  actionItemsExportEntry,
  summaryExportEntry,
  transcriptExportEntry,
  type DocxMaker,
} from "./document-entries";
import type { BulkExportOptions, ZipFile } from "./export-kinds";
import { exportSummarization } from "./export-summarization";
import type { StreamedZip } from "./streamed-zip";
import { zipEntryName } from "./zip-entry-name";

/** What one recording's export reaches outside this module for. */
export interface RecordingExportSources {
  details(recordingId: string): Promise<RecordingDetails>;
  docx: DocxMaker;
  /** The stored audio's body; none when it cannot be had. */
  audio(recordingId: string, storedPath: string): Promise<ReadableStream<Uint8Array> | null>;
  mindMap(
    folder: string,
    summarization: unknown,
    title: string,
    format: string,
    duration?: number,
  ): Promise<ZipFile | null>;
}

type Json = Record<string, unknown>;
const objectOf = (value: unknown): Json =>
  value && typeof value === "object" ? (value as Json) : {};

/**
 * Adds one recording's folder to the archive and answers how many entries it added. Its
 * documents are all made before any is written, so a recording that fails leaves nothing
 * behind, and among its own documents a later name replaces an earlier one. The audio is
 * streamed last, straight from the download into the archive.
 */
export async function addRecordingToZip(
  zip: StreamedZip,
  recording: Recording,
  position: number,
  options: BulkExportOptions,
  sources: RecordingExportSources,
): Promise<number> {
  const folder = exportFolderName(recording, position);
  const details = objectOf(await sources.details(recording.id));
  const speakers = details.speakers as Parameters<typeof exportSpeakerNames>[0];
  const names = exportSpeakerNames(speakers);
  const version = exportSummarization(
    details.summarizations as Parameters<typeof exportSummarization>[0],
  );
  const rawSummary = summaryContentOf(version);
  const summary =
    rawSummary === undefined || rawSummary === null
      ? null
      : (applySpeakerNamesToSummary(rawSummary, speakers) as SummaryValue);
  const v2 = objectOf(version?.v2);
  const actionItems = normalizeActionItems(
    applySpeakerNamesDeep(v2.actionItems ?? version?.actionItems, speakers),
  );
  const segments = normalizeTranscriptSegments(objectOf(details.transcription).transcription);
  const stored = objectOf(details.recording);
  const duration = recording.duration || Number(stored.duration) || undefined;
  const title = recording.title ?? "";

  const documents = new Map<string, Uint8Array>();
  const keep = (file: ZipFile | null) => {
    if (file) documents.set(zipEntryName(file.filename), file.bytes);
  };
  let audioPath: string | null = null;
  for (const kind of options.types) {
    const format = options.formats[kind] ?? "";
    if (kind === "summary" && summary !== null) {
      keep(await summaryExportEntry(folder, summary, format, duration, title, sources.docx));
    } else if (kind === "actionItems" && actionItems.length > 0) {
      keep(
        await actionItemsExportEntry(folder, actionItems, format, duration, title, sources.docx),
      );
    } else if (kind === "transcript" && segments.length > 0) {
      keep(
        await transcriptExportEntry(folder, segments, names, format, duration, title, sources.docx),
      );
    } else if (kind === "mindMap") {
      keep(await sources.mindMap(folder, version, title, format, duration));
    } else if (kind === "audio" && typeof stored.path === "string" && stored.path) {
      audioPath = stored.path;
    }
  }

  let audio: { name: string; body: ReadableStream<Uint8Array> } | null = null;
  if (audioPath) {
    try {
      const body = await sources.audio(recording.id, audioPath);
      const name = `${folder}/${slugifyFileName(title || "recording")}-audio.${audioExtension(audioPath)}`;
      if (body) audio = { name: zipEntryName(name), body };
    } catch (error) {
      console.error(`Failed to download audio for ${recording.id}:`, error);
    }
  }
  if (audio) documents.delete(audio.name);

  for (const [name, bytes] of documents) await zip.addFile(name, bytes);
  // A body that breaks off mid-way cannot be taken back out of the archive: it fails the export.
  if (audio) await zip.addStoredStream(audio.name, audio.body);
  return documents.size + (audio ? 1 : 0);
}
