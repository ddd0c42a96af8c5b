import { Check, Loader2, RefreshCw, Trash2, X } from "lucide-react";
import { useEffect, useMemo, useRef, useState } from "react";
import { ModalFrame } from "../../../shared/components/ModalFrame";
import { toastError, toastSuccess } from "../../../shared/lib/toasts";
import { useDeviceSync } from "../hooks/useDeviceSync";
import {
  estimatedSeconds,
  formatFileSize,
  formatRecordingTime,
  parseDeviceFileDate,
} from "../lib/device-file-display";
import type { DeviceFile } from "../lib/types";

const messageOf = (error: unknown, fallback: string) =>
  error instanceof Error && error.message ? error.message : fallback;

export interface MurvelDriveSyncSheetProps {
  isOpen: boolean;
  onClose(): void;
  onSyncComplete(): void;
}

/** Lists the recorder's recordings the account lacks, and imports the chosen ones. */
export function MurvelDriveSyncSheet({
  isOpen,
  onClose,
  onSyncComplete,
}: MurvelDriveSyncSheetProps) {
  const sync = useDeviceSync();
  const desktop = sync.desktop;
  const [selected, setSelected] = useState<Set<string>>(new Set());
  const [deleting, setDeleting] = useState<string | null>(null);
  const autoScanned = useRef(false);
  const sawConnected = useRef(false);
  const busy = sync.isSyncing || sync.isLoadingFiles;

  const selectAll = (files: DeviceFile[]) =>
    setSelected(new Set(files.map((file) => file.devicePath)));

  const scan = async (failure: string) => {
    try {
      const files = await sync.scanUnsyncedFiles();
      selectAll(files);
      if (files.length === 0) toastSuccess("All recordings already synced.");
    } catch (error) {
      toastError(messageOf(error, failure));
    }
  };

  // Opening, and a new root while open: start from a fresh selection and scan once.
  useEffect(() => {
    if (!isOpen) {
      autoScanned.current = false;
      sawConnected.current = false;
      sync.clearDeviceFiles();
      return;
    }
    void Promise.resolve().then(() => {
      setSelected(new Set());
      sync.clearLastSyncResult();
      void sync.refreshDrives({ silent: true }).catch(() => {});
      if (sync.selectedRoot && !autoScanned.current && sync.deviceFiles.length === 0) {
        autoScanned.current = true;
        void scan("Failed to load files from the drive.");
      } else if (sync.deviceFiles.length > 0) {
        selectAll(sync.deviceFiles);
      }
    });
    // Only an opening or a new root starts this; the rest is read as it is then.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [isOpen, sync.selectedRoot]);

  useEffect(() => {
    if (!isOpen || !desktop) return;
    if (sync.isConnected) {
      sawConnected.current = true;
    } else if (sawConnected.current && !sync.isDetecting) {
      sawConnected.current = false;
      toastError("Murvel drive disconnected.");
      onClose();
    }
  }, [isOpen, desktop, sync.isConnected, sync.isDetecting, onClose]);

  const selectedSize = useMemo(
    () =>
      sync.deviceFiles
        .filter((file) => selected.has(file.devicePath))
        .reduce((sum, file) => sum + file.size, 0),
    [selected, sync.deviceFiles],
  );

  if (!isOpen) return null;

  const files = sync.deviceFiles;
  const allSelected = files.length > 0 && files.every((file) => selected.has(file.devicePath));
  const close = () => {
    if (!sync.isLoadingFiles) onClose();
  };
  const toggle = (file: DeviceFile) => {
    if (deleting === file.devicePath) return;
    setSelected((current) => {
      const next = new Set(current);
      if (!next.delete(file.devicePath)) next.add(file.devicePath);
      return next;
    });
  };
  const remove = async (file: DeviceFile) => {
    if (!window.confirm(`Delete "${file.filename}" from the device? This cannot be undone.`))
      return;
    setDeleting(file.devicePath);
    try {
      await sync.deleteDeviceFile(file);
      setSelected((current) => {
        const next = new Set(current);
        next.delete(file.devicePath);
        return next;
      });
      toastSuccess("File deleted");
    } catch (error) {
      toastError(messageOf(error, "Failed to delete file"));
    } finally {
      setDeleting(null);
    }
  };
  const startSync = async () => {
    try {
      const result = await sync.syncSelectedFiles(
        files.filter((file) => selected.has(file.devicePath)),
      );
      if (result.errorCount > 0 || result.completionError) toastError(result.message);
      else toastSuccess(result.message);
      onSyncComplete();
    } catch (error) {
      toastError(messageOf(error, "Sync failed."));
    }
  };
  const progress = sync.progress;
  const percent =
    progress?.total !== undefined && progress.total > 0
      ? Math.min(100, Math.max(0, Math.round(((progress.completed ?? 0) / progress.total) * 100)))
      : null;

  return (
    // Scanning cannot be left half way; a running sync carries on without the sheet.
    <ModalFrame
      title="Select files to import"
      description={`${selected.size} of ${files.length} files • ${formatFileSize(selectedSize)}`}
      closeLabel="Close Murvel Drive sync"
      closeButton={false}
      onClose={close}
      panelClassName="max-w-xl"
      headerEnd={
        <>
          {files.length > 0 && (
            <>
              <button
                type="button"
                className="rounded-lg px-2 py-1 text-sm text-neutral-700 hover:bg-neutral-100 disabled:opacity-50"
                disabled={busy}
                onClick={() => (allSelected ? setSelected(new Set()) : selectAll(files))}
              >
                {allSelected ? "Deselect All" : "Select All"}
              </button>
              <button
                type="button"
                title="Rescan files"
                aria-label="Rescan files"
                className="rounded-lg p-1.5 hover:bg-neutral-100 disabled:opacity-50"
                disabled={busy}
                onClick={() => void scan("Scan failed")}
              >
                <RefreshCw
                  className={`size-4 ${sync.isLoadingFiles ? "animate-spin" : ""}`}
                  aria-hidden
                />
              </button>
            </>
          )}
          <button
            type="button"
            title={sync.isSyncing ? "Close (sync will continue in background)" : "Close"}
            aria-label={sync.isSyncing ? "Close (sync will continue in background)" : "Close"}
            className="rounded-lg p-1.5 hover:bg-neutral-100 disabled:opacity-50"
            disabled={sync.isLoadingFiles}
            onClick={close}
          >
            <X className="size-4" aria-hidden />
          </button>
        </>
      }
    >
      <div className="min-h-0 flex-1 overflow-y-auto">
        {sync.isSyncing && percent !== null && (
          <div className="mb-3 rounded-xl bg-neutral-50 p-3 text-sm">
            <div className="flex justify-between">
              <span>Sync progress</span>
              <span>{percent}%</span>
            </div>
            <div className="mt-2 h-1.5 rounded bg-neutral-200">
              <div className="h-1.5 rounded bg-neutral-900" style={{ width: `${percent}%` }} />
            </div>
            {progress?.currentFile && (
              <p className="mt-1 text-neutral-500">Current file: {progress.currentFile}</p>
            )}
          </div>
        )}
        {!desktop && sync.isConnected && (
          <div className="mb-3 flex items-center justify-between text-sm">
            <span>Murvel Device Connected</span>
            <button
              type="button"
              title="Disconnect folder"
              className="rounded-lg px-2 py-1 hover:bg-neutral-100 disabled:opacity-50"
              disabled={busy}
              onClick={() =>
                void sync.clearStoredDirectory().then(() => {
                  toastSuccess("Folder disconnected");
                  onClose();
                })
              }
            >
              Disconnect folder
            </button>
          </div>
        )}
        {sync.isLoadingFiles ? (
          <div className="flex flex-col items-center gap-2 py-10 text-center">
            <Loader2 className="size-6 animate-spin text-neutral-500" aria-hidden />
            <p className="font-medium">Scanning for recordings...</p>
            <p className="text-sm text-neutral-500">Checking which files need to be synced</p>
          </div>
        ) : files.length === 0 ? (
          !desktop && !sync.isConnected ? (
            <div className="flex flex-col items-center gap-2 py-10 text-center">
              <p className="font-medium">No Murvel drive folder selected</p>
              <p className="text-sm text-neutral-500">
                Select your Murvel drive folder to start syncing
              </p>
              <button
                type="button"
                className="rounded-full bg-neutral-900 px-4 py-1.5 text-sm text-white"
                onClick={() =>
                  void sync
                    .requestDirectoryAccess()
                    .catch((error: unknown) => error instanceof Error && toastError(error.message))
                }
              >
                Select Folder
              </button>
            </div>
          ) : (
            <div className="flex flex-col items-center gap-2 py-10 text-center">
              <p className="font-medium">All recordings synced</p>
              <p className="text-sm text-neutral-500">No new recordings to import</p>
            </div>
          )
        ) : (
          <ul className="flex flex-col gap-1">
            {files.map((file) => {
              const isSelected = selected.has(file.devicePath);
              return (
                <li key={file.devicePath} className="flex items-center gap-2">
                  <button
                    type="button"
                    aria-pressed={isSelected}
                    className="flex flex-1 items-center gap-3 rounded-xl px-3 py-2 text-left hover:bg-neutral-50"
                    onClick={() => toggle(file)}
                  >
                    <span className="flex-1">
                      <span className="block text-sm font-medium text-neutral-900">
                        {formatRecordingTime(parseDeviceFileDate(file.devicePath))}
                      </span>
                      <span className="block text-xs text-neutral-500">
                        {formatFileSize(file.size)} • {estimatedSeconds(file.size)}s •{" "}
                        {file.filename}
                      </span>
                    </span>
                    {isSelected && (
                      <Check className="size-4 text-neutral-900" aria-label="Selected" />
                    )}
                  </button>
                  <button
                    type="button"
                    title="Delete file from device"
                    aria-label="Delete file from device"
                    className="rounded-lg p-1.5 hover:bg-neutral-100 disabled:opacity-50"
                    disabled={sync.isSyncing || deleting === file.devicePath}
                    onClick={() => void remove(file)}
                  >
                    {deleting === file.devicePath ? (
                      <Loader2 className="size-4 animate-spin" aria-hidden />
                    ) : (
                      <Trash2 className="size-4" aria-hidden />
                    )}
                  </button>
                </li>
              );
            })}
          </ul>
        )}
      </div>
      <footer className="mt-4 flex justify-end gap-2 border-t border-neutral-100 pt-4">
        <button
          type="button"
          className="rounded-full px-4 py-1.5 text-sm hover:bg-neutral-100 disabled:opacity-50"
          disabled={busy}
          onClick={onClose}
        >
          Cancel
        </button>
        <button
          type="button"
          aria-busy={sync.isSyncing}
          className="rounded-full bg-neutral-900 px-4 py-1.5 text-sm text-white disabled:opacity-50"
          disabled={selected.size === 0 || busy}
          onClick={() => void startSync()}
        >
          {sync.isSyncing ? "Syncing…" : "Done Selection"}
        </button>
      </footer>
    </ModalFrame>
  );
}
