import { ArrowLeft, Loader2, RotateCcw, Trash2 } from "lucide-react";
import { useState } from "react";
import { useNavigate } from "react-router";
import { toastError, toastSuccess } from "../../../shared/lib/toasts";
import type { RecycleBinItem } from "../api/recycle-bin-service";
import { useRecycleBin } from "../hooks/useRecycleBin";
import { formatDeletedDate, formatTrashDuration } from "../lib/trash-format";
import { ConfirmDialog } from "../../../shared/components/ConfirmDialog";

const UNTITLED = "Untitled Recording";

function TrashRow(props: {
  item: RecycleBinItem;
  restoring: boolean;
  deleting: boolean;
  onRestore(): void;
  onDelete(): void;
}) {
  const { item, restoring, deleting, onRestore, onDelete } = props;
  return (
    <li className="flex items-center gap-3 rounded-lg border border-neutral-200 p-3">
      <div className="min-w-0 flex-1">
        <p className="truncate font-medium">{item.name || UNTITLED}</p>
        <p className="text-xs text-neutral-500">
          {`Deleted ${formatDeletedDate(item.deleted_at)}`}
          {item.duration != null && ` • ${formatTrashDuration(item.duration)}`}
          {` • ${item.days_remaining} days left`}
        </p>
      </div>
      <button
        type="button"
        aria-label="Restore"
        title="Restore"
        disabled={restoring}
        onClick={onRestore}
      >
        <RotateCcw className="h-4 w-4" aria-hidden />
      </button>
      <button
        type="button"
        aria-label="Delete permanently"
        title="Delete permanently"
        disabled={deleting}
        onClick={onDelete}
      >
        <Trash2 className="h-4 w-4" aria-hidden />
      </button>
    </li>
  );
}

/** The recycle bin: restore a deleted recording, delete one for good, or empty the bin. */
export function TrashPage() {
  const navigate = useNavigate();
  const bin = useRecycleBin();
  const [toDelete, setToDelete] = useState<{ id: string; name: string } | null>(null);
  const [confirmEmpty, setConfirmEmpty] = useState(false);

  const restore = async (item: RecycleBinItem) => {
    try {
      await bin.restoreItem(item.id, item.original_id);
      toastSuccess("Recording restored");
    } catch (error) {
      console.error("Failed to restore item:", error);
      toastError("Failed to restore recording");
    }
  };
  // A failure keeps the dialog open and says so: the row is back in the list by then.
  const deleteForever = async () => {
    if (!toDelete) return;
    try {
      await bin.deleteItem(toDelete.id);
      setToDelete(null);
    } catch (error) {
      console.error("Failed to delete item:", error);
      toastError("Failed to delete recording");
    }
  };
  const emptyBin = async () => {
    try {
      await bin.emptyRecycleBin();
      setConfirmEmpty(false);
    } catch (error) {
      console.error("Failed to empty recycle bin:", error);
      toastError("Failed to empty trash");
    }
  };

  return (
    <div className="flex flex-col gap-4 p-6">
      <header className="flex items-center gap-3">
        <button type="button" aria-label="Back" onClick={() => void navigate("/app/settings")}>
          <ArrowLeft className="h-5 w-5" aria-hidden />
        </button>
        <div className="flex-1">
          <h1 className="text-xl font-semibold">Trash</h1>
          {bin.total > 0 && <p className="text-sm text-neutral-500">{`${bin.total} items`}</p>}
        </div>
        {bin.items.length > 0 && (
          <button
            type="button"
            className="flex items-center gap-1 rounded-lg border border-red-200 px-3 py-1.5 text-sm text-red-600 disabled:opacity-60"
            disabled={bin.isEmptying}
            onClick={() => setConfirmEmpty(true)}
          >
            {bin.isEmptying && <Loader2 className="h-4 w-4 animate-spin" aria-hidden />}
            Empty Trash
          </button>
        )}
      </header>

      {bin.isLoading ? (
        <ul aria-busy="true" className="flex flex-col gap-2">
          {[0, 1, 2].map((row) => (
            <li
              key={row}
              data-testid="trash-skeleton"
              className="h-14 animate-pulse rounded-lg bg-neutral-100"
            />
          ))}
        </ul>
      ) : bin.items.length === 0 ? (
        <div className="py-16 text-center">
          <p className="font-medium">Trash is empty</p>
          <p className="text-sm text-neutral-500">
            Deleted recordings will appear here for 30 days
          </p>
        </div>
      ) : (
        <ul className="flex flex-col gap-2">
          {bin.items.map((item) => (
            <TrashRow
              key={item.id}
              item={item}
              restoring={bin.isRestoring}
              deleting={bin.isDeleting}
              onRestore={() => void restore(item)}
              onDelete={() => setToDelete({ id: item.id, name: item.name || UNTITLED })}
            />
          ))}
        </ul>
      )}

      {toDelete && (
        <ConfirmDialog
          title="Delete Permanently"
          confirmLabel="Delete Forever"
          busy={bin.isDeleting}
          onConfirm={() => void deleteForever()}
          onClose={() => setToDelete(null)}
        >
          {`Are you sure you want to permanently delete "${toDelete.name}"? This recording will be gone forever.`}
        </ConfirmDialog>
      )}
      {confirmEmpty && (
        <ConfirmDialog
          title="Empty Trash"
          confirmLabel="Empty Trash"
          busy={bin.isEmptying}
          onConfirm={() => void emptyBin()}
          onClose={() => setConfirmEmpty(false)}
        >
          {`This will permanently delete all ${bin.total} items in your trash.`}
        </ConfirmDialog>
      )}
    </div>
  );
}
