import { toastError } from "../../../shared/lib/toasts";
import { validateAudioFiles } from "../api/validate-audio-files";
import { FORMAT_REFUSED_DESCRIPTION, FORMAT_REFUSED_TEXT } from "../lib/upload-events";
import { useDesktopFileDrop } from "./useDesktopFileDrop";
import { useFileDropZone } from "./useFileDropZone";
import { useUpload } from "./useUpload";

/**
 * Files dropped anywhere on the main page become imports: in the desktop shell by path, in a
 * browser as the page's own files. Answers whether files are being dragged over it.
 */
export function usePageFileImport(enabled = true): { isDraggingFiles: boolean } {
  const { importPaths, startMultiUploadWithFiles } = useUpload();
  const desktop = useDesktopFileDrop({
    enabled,
    onDrop: (paths) =>
      void importPaths(paths).catch((error: unknown) => {
        console.error("[FileDrop] Import failed:", error);
        toastError("Failed to process dropped files");
      }),
  });
  const browser = useFileDropZone({
    enabled,
    onDrop: (files) =>
      void validateAudioFiles(files).then(({ validFiles, invalidFiles }) => {
        if (invalidFiles.length > 0)
          toastError(FORMAT_REFUSED_TEXT, { description: FORMAT_REFUSED_DESCRIPTION });
        if (validFiles.length > 0) return startMultiUploadWithFiles(validFiles);
      }),
  });
  return { isDraggingFiles: desktop.isDraggingFiles || browser.isDraggingFiles };
}
