import { Check, X } from "lucide-react";
import { useMemo } from "react";
import { versionRows } from "../lib/version-rows";

export interface SummaryVersionsDialogProps {
  isOpen: boolean;
  onClose: () => void;
  summarizations: Record<string, Record<string, unknown>> | null | undefined;
  currentSummarizationId: string | null | undefined;
  onSelectVersion: (summarizationId: string) => void;
}

export function SummaryVersionsDialog({
  isOpen,
  onClose,
  summarizations,
  currentSummarizationId,
  onSelectVersion,
}: SummaryVersionsDialogProps) {
  const rows = useMemo(
    () => versionRows(summarizations, currentSummarizationId),
    [summarizations, currentSummarizationId],
  );
  if (!isOpen) return null;
  return (
    <div className="fixed inset-0 z-50 flex items-center justify-center p-6">
      <button
        type="button"
        aria-label="Close"
        className="absolute inset-0 bg-black/40"
        onClick={onClose}
        tabIndex={-1}
      />
      <div
        role="dialog"
        aria-modal="true"
        aria-labelledby="summary-versions-title"
        className="relative flex max-h-[80vh] w-full max-w-md flex-col rounded-3xl bg-white p-6 shadow-2xl"
      >
        <div className="mb-4 flex items-start justify-between">
          <div>
            <h2 id="summary-versions-title" className="text-lg font-semibold text-neutral-900">
              Summary versions
            </h2>
            <p className="text-sm text-neutral-500">Select to view or restore any version</p>
          </div>
          <button
            type="button"
            aria-label="Close"
            onClick={onClose}
            className="rounded-full p-1 hover:bg-neutral-100"
          >
            <X size={18} aria-hidden />
          </button>
        </div>
        {rows.length === 0 ? (
          <p className="py-8 text-center text-sm text-neutral-500">No summary versions available</p>
        ) : (
          <ul className="flex flex-col gap-2 overflow-y-auto">
            {rows.map((row) => (
              <li key={row.id}>
                <button
                  type="button"
                  disabled={row.disabled}
                  onClick={() => onSelectVersion(row.id)}
                  className="flex w-full items-center justify-between rounded-2xl border border-neutral-200 px-4 py-3 text-left enabled:hover:bg-neutral-50 disabled:opacity-50"
                >
                  <span className="flex flex-col">
                    <span className="text-sm font-medium text-neutral-900">{row.label}</span>
                    <span className="text-xs text-neutral-500">Version {row.number}</span>
                  </span>
                  {row.current && (
                    <span className="inline-flex items-center gap-1 text-xs font-medium text-neutral-700">
                      <Check size={12} aria-hidden /> Current
                    </span>
                  )}
                </button>
              </li>
            ))}
          </ul>
        )}
      </div>
    </div>
  );
}
