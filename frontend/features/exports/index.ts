// Exports of recordings: one recording's notes and audio, and bulk exports streamed into one
// archive in the background.
export { BulkExportDialog, type BulkExportDialogProps } from "./components/BulkExportDialog";
export { BulkExportProvider } from "./components/BulkExportProvider";
export { useBulkExport, type BulkExportStatus } from "./hooks/bulk-export-context";
export {
  audioExtension,
  lastPathSegment,
  libraryAudioFileName,
  slugAudioFileName,
} from "./lib/audio-file-names";
export { exportSummarization } from "./lib/export-summarization";
export type { BulkExportOptions, ExportKind, ZipFile } from "./lib/export-kinds";
export { requestAudioDownloadUrl, signedUrlOf } from "./api/storage-downloads";
export { zipEntryName } from "./lib/zip-entry-name";
export { saveAudio } from "./api/save-audio";
export { saveNotes } from "./api/save-notes";
export { markdownToDocx } from "./api/storage-downloads";
export { ALL_PDF_NOTES, mimeTypeOf, notesFiles, type NotesChoice } from "./lib/notes-files";
export { mindMapExportEntry } from "./lib/mind-map-entry";
export { quickExport, QUICK_EXPORT_OPTIONS } from "./api/quick-export";
