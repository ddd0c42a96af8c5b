import { Check } from "lucide-react";
import { useMemo } from "react";
import { ModalFrame } from "../../../shared/components/ModalFrame";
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
    <ModalFrame
      title="Summary versions"
      description="Select to view or restore any version"
      onClose={onClose}
    >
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
    </ModalFrame>
  );
}
