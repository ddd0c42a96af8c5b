import { isDesktopShell } from "@shell";
import { Upload } from "lucide-react";
import { useEffect, useRef, useState, type DragEvent } from "react";
import { ModalFrame } from "../../../shared/components/ModalFrame";
import { toastError } from "../../../shared/lib/toasts";
import { pickImportPaths } from "../api/import-paths";
import { selectMultipleAudioFiles, validateAudioFiles } from "../api/validate-audio-files";
import { useFadeMount } from "../../../shared/hooks/useFadeMount";
import { useShellFileDrop } from "../hooks/useShellFileDrop";
import { useUpload } from "../hooks/useUpload";
import { dropOwnership } from "../lib/drop-ownership";
import { SUPPORTED_FORMATS_LINE } from "../lib/import-rules";
import { FORMAT_REFUSED_DESCRIPTION, FORMAT_REFUSED_TEXT } from "../lib/upload-events";

export interface ImportAudioDialogProps {
  isOpen: boolean;
  onClose(): void;
}

/** Picks or takes dropped audio and video files and imports them. */
export function ImportAudioDialog({ isOpen, onClose }: ImportAudioDialogProps) {
  const { mounted, visible } = useFadeMount(isOpen);
  if (!mounted) return null;
  return <ImportAudioPanel visible={visible} isOpen={isOpen} onClose={onClose} />;
}

function ImportAudioPanel({
  visible,
  isOpen,
  onClose,
}: {
  visible: boolean;
  isOpen: boolean;
  onClose(): void;
}) {
  const { importPaths, startMultiUploadWithFiles } = useUpload();
  const [processing, setProcessing] = useState(false);
  const [dropTarget, setDropTarget] = useState(false);
  const busy = useRef(false);

  // While open, the dialog alone takes the window's file drops.
  useEffect(() => {
    if (!isOpen) return;
    return dropOwnership.claim();
  }, [isOpen]);

  const run = async (work: () => Promise<void>, failure: string) => {
    if (busy.current) return;
    busy.current = true;
    setProcessing(true);
    try {
      await work();
    } catch (error) {
      console.error("[ImportAudioDialog]", error);
      toastError(failure);
    } finally {
      busy.current = false;
      setProcessing(false);
    }
  };

  const processPaths = (paths: string[], failure: string) => {
    if (paths.length === 0) return;
    void run(async () => {
      await importPaths(paths, { onAccepted: onClose });
    }, failure);
  };

  const processFiles = (files: File[]) => {
    if (files.length === 0) return;
    void run(async () => {
      const { validFiles, invalidFiles } = await validateAudioFiles(files);
      if (invalidFiles.length > 0)
        toastError(FORMAT_REFUSED_TEXT, { description: FORMAT_REFUSED_DESCRIPTION });
      if (validFiles.length === 0) return;
      onClose();
      await startMultiUploadWithFiles(validFiles);
    }, "Failed to process files");
  };

  useShellFileDrop(isOpen, (event) => {
    if (event.type === "over") setDropTarget(true);
    else if (event.type === "leave") setDropTarget(false);
    else {
      setDropTarget(false);
      processPaths(event.paths, "Failed to process dropped files");
    }
  });

  const browse = () => {
    if (busy.current) return;
    if (isDesktopShell()) {
      void run(async () => {
        const paths = await pickImportPaths();
        if (paths.length > 0) await importPaths(paths, { onAccepted: onClose });
      }, "Failed to process files");
      return;
    }
    void selectMultipleAudioFiles().then(processFiles);
  };

  const zoneEvents = {
    onDragOver: (event: DragEvent) => {
      event.preventDefault();
      setDropTarget(true);
    },
    onDragLeave: (event: DragEvent) => {
      if (!event.currentTarget.contains(event.relatedTarget as Node | null)) setDropTarget(false);
    },
    onDrop: (event: DragEvent) => {
      event.preventDefault();
      setDropTarget(false);
      processFiles([...event.dataTransfer.files]);
    },
  };

  return (
    <ModalFrame
      title="Import Recording"
      onClose={onClose}
      panelClassName={`max-w-lg gap-4 transition-all duration-250 ${visible ? "translate-y-0 scale-100" : "translate-y-2 scale-95"}`}
      frameClassName={`transition-opacity duration-250 ${visible ? "opacity-100" : "opacity-0"}`}
    >
      <div
        data-testid="import-drop-zone"
        {...zoneEvents}
        className={`flex flex-col items-center gap-3 rounded-xl border-2 border-dashed px-6 py-10 text-center ${dropTarget ? "border-orange-400 bg-orange-50" : "border-neutral-200"}`}
      >
        <Upload className="size-7 text-neutral-500" aria-hidden />
        <p className="font-medium text-neutral-900">
          {dropTarget ? "Drop files to upload" : "Drag audio or video files here"}
        </p>
        <p className="text-xs text-neutral-500">{SUPPORTED_FORMATS_LINE}</p>
        <button
          type="button"
          disabled={processing}
          onClick={browse}
          className="rounded-lg bg-neutral-900 px-4 py-2 text-sm font-medium text-white disabled:opacity-50"
        >
          {processing ? "Processing..." : "Browse Files"}
        </button>
      </div>
    </ModalFrame>
  );
}
