import { useState } from "react";
import { revealItemInDir } from "@shell";
import {
  LONG_TOAST_DURATION_MS,
  toastDismiss,
  toastError,
  toastLoading,
  toastSuccess,
} from "../../../shared/lib/toasts";
import type { RecordingListItem } from "../../../shared/types/recording";
import { quickExport } from "../../exports";
import type { OrgOptions } from "../../library";
import { deleteRecording } from "../api/recording-requests";
import type { SelectionMode } from "../hooks/useSelectionMode";
import { deleteInOrder, recordingsWord } from "../lib/bulk-delete";
import { ConfirmDialog } from "../../../shared/components/ConfirmDialog";

export interface SelectionBarProps {
  selection: SelectionMode;
  /** The loaded list, whose selected items an export takes. */
  recordings: readonly RecordingListItem[];
  org?: OrgOptions;
  removeRecording(id: string): void;
  refresh(): void;
}

const INCLUDES = "It includes: summary, transcript, mind map";

async function runQuickExport(recordings: RecordingListItem[]) {
  const n = recordings.length;
  const loading = toastLoading(`Exporting ${n} Item${n === 1 ? "" : "s"}`, {
    description: INCLUDES,
  });
  try {
    const path = await quickExport(recordings);
    toastDismiss(loading);
    if (path === null) return void toastError("No content to export");
    toastSuccess("Exported", {
      description: INCLUDES,
      duration: LONG_TOAST_DURATION_MS,
      ...(path
        ? {
            action: {
              label: "Open",
              onClick: () =>
                void revealItemInDir(path).catch((error: unknown) =>
                  console.error("Failed to reveal file:", error),
                ),
            },
          }
        : {}),
    });
  } catch (error) {
    console.error("Bulk export failed:", error);
    toastDismiss(loading);
    toastError("Failed to export recordings");
  }
}

/** In place of the library header while recordings are being picked for one action. */
export function SelectionBar({
  selection,
  recordings,
  org,
  removeRecording,
  refresh,
}: SelectionBarProps) {
  const [confirming, setConfirming] = useState(false);
  const count = selection.selectedIds.size;
  if (!selection.active) return null;

  const deleteSelected = async () => {
    const ids = [...selection.selectedIds];
    setConfirming(false);
    for (const id of ids) removeRecording(id);
    selection.exit();
    // The requests come first: only what the server took is reported as deleted.
    const failed = await deleteInOrder(ids, (id) => deleteRecording(id, org));
    const deleted = ids.length - failed.length;
    if (deleted > 0) toastSuccess(`Deleted ${recordingsWord(deleted)}`);
    if (failed.length > 0) {
      toastError(`Failed to delete ${recordingsWord(failed.length)}`);
      refresh();
    }
  };

  const exportSelected = () => {
    const chosen = recordings.filter((recording) => selection.selectedIds.has(recording.id));
    if (chosen.length === 0) return;
    selection.exit();
    void runQuickExport(chosen);
  };

  const action =
    selection.intent === "delete" ? (
      <button
        type="button"
        disabled={count === 0}
        onClick={() => setConfirming(true)}
        className="rounded-full bg-red-600 px-4 py-1.5 text-sm text-white disabled:opacity-40"
      >
        Delete
      </button>
    ) : selection.intent === "merge" ? (
      <button
        type="button"
        disabled={count < 2}
        onClick={() => toastSuccess("Merge is coming soon")}
        className="rounded-full bg-neutral-900 px-4 py-1.5 text-sm text-white disabled:opacity-40"
      >
        Merge
      </button>
    ) : (
      <button
        type="button"
        disabled={count === 0}
        onClick={exportSelected}
        className="rounded-full bg-neutral-900 px-4 py-1.5 text-sm text-white disabled:opacity-40"
      >
        Export
      </button>
    );

  return (
    <>
      <div role="toolbar" aria-label="Selection" className="flex items-center justify-between">
        <span className="text-lg font-medium text-neutral-900">{`${count} Selected`}</span>
        <div className="flex gap-2">
          <button
            type="button"
            onClick={selection.exit}
            className="rounded-full border border-neutral-200 px-4 py-1.5 text-sm"
          >
            Cancel
          </button>
          {action}
        </div>
      </div>
      {confirming && (
        <ConfirmDialog
          title="Are You Sure You Want To Delete The Summaries?"
          subtitle={null}
          confirmLabel="Delete"
          onClose={() => setConfirming(false)}
          onConfirm={() => void deleteSelected()}
        >
          {`${count}${count === 1 ? " Summary will be deleted." : " Summaries will be deleted."}`}
        </ConfirmDialog>
      )}
    </>
  );
}
