import { Check, ChevronDown, Loader2, Minus } from "lucide-react";
import { useEffect, useMemo, useRef, useState } from "react";
import { ModalFrame } from "../../../shared/components/ModalFrame";
import { toastError, toastSuccess } from "../../../shared/lib/toasts";
import type { Recording } from "../../../shared/types/recording";
import { formatDurationWords } from "../../summaries";
import { useBulkExport } from "../hooks/bulk-export-context";
import { exportRowDate, filterExportRows, titleOf, toggleAllFiltered } from "../lib/dialog-rows";
import {
  BULK_EXPORT_DEFAULT_FORMATS,
  BULK_EXPORT_FORMAT_OPTIONS,
  BULK_EXPORT_TYPES,
  type ExportKind,
} from "../lib/export-kinds";

export interface BulkExportDialogProps {
  recordings: Recording[];
  isOpen: boolean;
  onClose(): void;
}

const ALL_KINDS = BULK_EXPORT_TYPES.map(({ kind }) => kind);
const RESET_AFTER_MS = 3_000;

function Box({ state }: { state: "none" | "some" | "all" }) {
  return (
    <span
      aria-hidden
      className={`flex size-4 shrink-0 items-center justify-center rounded border ${
        state === "none" ? "border-neutral-300" : "border-neutral-900 bg-neutral-900 text-white"
      }`}
    >
      {state === "all" && <Check size={12} />}
      {state === "some" && <Minus size={12} />}
    </span>
  );
}

const plural = (n: number, word: string) => `${n} ${word}${n === 1 ? "" : "s"}`;

/** Picks recordings, kinds and formats, and starts a bulk export that runs on without it. */
export function BulkExportDialog({ recordings, isOpen, onClose }: BulkExportDialogProps) {
  const exporter = useBulkExport();
  const { isExporting, progress, status, exportingRecordingIds, resetExport } = exporter;
  const [selected, setSelected] = useState<Set<string>>(new Set());
  const [search, setSearch] = useState("");
  const [kinds, setKinds] = useState<ExportKind[]>(ALL_KINDS);
  const [formats, setFormats] = useState<Record<ExportKind, string>>(BULK_EXPORT_DEFAULT_FORMATS);
  const [expanded, setExpanded] = useState<Set<ExportKind>>(new Set());

  const wasOpen = useRef(false);
  useEffect(() => {
    if (isOpen && !wasOpen.current) {
      setSelected(
        isExporting && exportingRecordingIds.size > 0 ? new Set(exportingRecordingIds) : new Set(),
      );
      setSearch("");
      setKinds(ALL_KINDS);
      setFormats(BULK_EXPORT_DEFAULT_FORMATS);
      setExpanded(new Set());
    }
    wasOpen.current = isOpen;
  }, [isOpen, isExporting, exportingRecordingIds]);

  useEffect(() => {
    if (status !== "completed" && status !== "cancelled" && status !== "error") return;
    const timer = setTimeout(resetExport, RESET_AFTER_MS);
    return () => clearTimeout(timer);
  }, [status, resetExport]);

  const filtered = useMemo(() => filterExportRows(recordings, search), [recordings, search]);
  if (!isOpen) return null;

  const filteredSelected = filtered.filter((recording) => selected.has(recording.id)).length;
  const allState =
    filtered.length > 0 && filteredSelected === filtered.length
      ? "all"
      : filteredSelected > 0
        ? "some"
        : "none";
  const toggle = (id: string) => {
    const next = new Set(selected);
    if (next.has(id)) next.delete(id);
    else next.add(id);
    setSelected(next);
  };
  const toggleKind = (kind: ExportKind) =>
    setKinds((current) =>
      current.includes(kind) ? current.filter((k) => k !== kind) : [...current, kind],
    );
  const toggleExpanded = (kind: ExportKind) =>
    setExpanded((current) => {
      const next = new Set(current);
      if (next.has(kind)) next.delete(kind);
      else next.add(kind);
      return next;
    });

  const start = () => {
    if (selected.size === 0) return void toastError("Please select at least one recording");
    if (kinds.length === 0) return void toastError("Please select at least one export type");
    const chosen = recordings.filter((recording) => selected.has(recording.id));
    toastSuccess(`Exporting ${plural(chosen.length, "recording")} in the background...`);
    exporter
      .startExport(chosen, { types: kinds, formats })
      .catch((error: unknown) => console.error("Bulk export error:", error));
  };

  return (
    <ModalFrame
      title="Bulk Export"
      onClose={onClose}
      panelClassName="max-w-xl"
      closeOnBackdrop={false}
    >
      <div className="flex min-h-0 flex-col gap-4">
        <section className="flex min-h-0 flex-col gap-2">
          <div className="flex items-center justify-between text-sm">
            <h3 className="font-medium text-neutral-900">
              {`Select Recordings (${selected.size} of ${recordings.length})`}
            </h3>
            <button
              type="button"
              className="text-neutral-600 underline"
              onClick={() => setSelected(toggleAllFiltered(selected, filtered))}
            >
              {allState === "all" ? "Deselect all" : "Select all"}
            </button>
          </div>
          <input
            type="search"
            value={search}
            placeholder="Search recordings..."
            onChange={(event) => setSearch(event.target.value)}
            className="rounded-lg border border-neutral-200 px-3 py-2 text-sm"
          />
          <button
            type="button"
            className="flex items-center gap-2 px-1 py-1 text-left text-sm font-medium"
            onClick={() => setSelected(toggleAllFiltered(selected, filtered))}
          >
            <Box state={allState} />
            {search.trim() === "" ? "All recordings" : `All ${filtered.length} results`}
          </button>
          {filtered.length === 0 ? (
            <p className="py-4 text-center text-sm text-neutral-500">
              No recordings match your search
            </p>
          ) : (
            <ul aria-label="Recordings" className="flex max-h-56 flex-col overflow-y-auto">
              {filtered.map((recording) => {
                const duration = formatDurationWords(recording.duration);
                return (
                  <li key={recording.id}>
                    <button
                      type="button"
                      aria-pressed={selected.has(recording.id)}
                      onClick={() => toggle(recording.id)}
                      className="flex w-full items-center gap-2 rounded-lg px-1 py-1.5 text-left hover:bg-neutral-50"
                    >
                      <Box state={selected.has(recording.id) ? "all" : "none"} />
                      <span className="flex min-w-0 flex-col">
                        <span className="truncate text-sm text-neutral-900">
                          {titleOf(recording)}
                        </span>
                        <span className="text-xs text-neutral-500">
                          {exportRowDate(recording)}
                          {duration && ` • ${duration}`}
                        </span>
                      </span>
                    </button>
                  </li>
                );
              })}
            </ul>
          )}
        </section>

        <section className="flex flex-col gap-1">
          <h3 className="text-sm font-medium text-neutral-900">Export Includes</h3>
          {BULK_EXPORT_TYPES.map(({ kind, label }) => {
            const included = kinds.includes(kind);
            const open = expanded.has(kind);
            return (
              <div key={kind} className={included ? "" : "opacity-50"}>
                <button
                  type="button"
                  aria-expanded={open}
                  onClick={() => toggleExpanded(kind)}
                  className="flex w-full items-center justify-between py-1.5 text-left text-sm"
                >
                  {label}
                  <ChevronDown size={14} aria-hidden className={open ? "rotate-180" : ""} />
                </button>
                {open && (
                  <div className="flex flex-col gap-2 pb-2 pl-2">
                    <label className="flex items-center gap-2 text-sm">
                      <input type="checkbox" checked={included} onChange={() => toggleKind(kind)} />
                      Include in export
                    </label>
                    {included && (
                      <div className="flex items-center gap-2 text-xs">
                        <span className="text-neutral-500">Export format</span>
                        {BULK_EXPORT_FORMAT_OPTIONS[kind].map((option) => (
                          <button
                            key={option.value}
                            type="button"
                            aria-pressed={formats[kind] === option.value}
                            onClick={() => setFormats({ ...formats, [kind]: option.value })}
                            className={`rounded-full border px-2 py-0.5 ${
                              formats[kind] === option.value
                                ? "border-neutral-900 bg-neutral-900 text-white"
                                : "border-neutral-200"
                            }`}
                          >
                            {option.label}
                          </button>
                        ))}
                      </div>
                    )}
                  </div>
                )}
              </div>
            );
          })}
        </section>

        <div className="flex items-center justify-end gap-3">
          {isExporting ? (
            <>
              <span className="flex items-center gap-2 text-sm text-neutral-600" role="status">
                <Loader2 size={14} className="animate-spin" aria-hidden />
                {progress && progress.current > 0
                  ? `Exporting ${progress.current} of ${progress.total}...`
                  : "Preparing export..."}
              </span>
              <button
                type="button"
                onClick={exporter.cancelExport}
                className="rounded-full border border-neutral-200 px-4 py-2 text-sm"
              >
                Cancel Export
              </button>
            </>
          ) : (
            <button
              type="button"
              disabled={selected.size === 0 || kinds.length === 0}
              onClick={start}
              className="rounded-full bg-neutral-900 px-4 py-2 text-sm text-white disabled:opacity-40"
            >
              {`Export ${plural(selected.size, "Recording")}`}
            </button>
          )}
        </div>
      </div>
    </ModalFrame>
  );
}
