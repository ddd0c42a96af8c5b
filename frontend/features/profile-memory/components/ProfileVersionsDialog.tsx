import { ModalFrame } from "../../../shared/components/ModalFrame";
import { formatVersionDate, newestFirst, profileVersionSourceLabel } from "../lib/version-labels";
import type { UserProfileVersion } from "../types";

export interface ProfileVersionsDialogProps {
  isOpen: boolean;
  onClose: () => void;
  versions: readonly UserProfileVersion[];
  currentVersion: number | null;
  selectedVersion: number | null;
  onSelectVersion: (version: number) => void;
}

export function ProfileVersionsDialog(props: ProfileVersionsDialogProps) {
  const { isOpen, onClose, versions, currentVersion, selectedVersion, onSelectVersion } = props;
  if (!isOpen) return null;
  const selected = selectedVersion ?? currentVersion;
  return (
    <ModalFrame
      title="Profile versions"
      description="Select to view any previous version"
      onClose={onClose}
    >
      <div className="min-h-0 flex-1 overflow-y-auto">
        {versions.length === 0 ? (
          <p className="py-6 text-center text-sm text-neutral-500">No profile versions available</p>
        ) : (
          newestFirst(versions).map((entry) => (
            <button
              key={entry.version}
              type="button"
              onClick={() => onSelectVersion(entry.version)}
              aria-current={entry.version === selected}
              className={`flex w-full flex-col rounded-lg px-3 py-2 text-left hover:bg-neutral-50 ${entry.version === selected ? "bg-neutral-100" : ""}`}
            >
              <span className="flex items-center gap-2 text-sm font-medium">
                {`Version ${entry.version}`}
                {(entry.version === currentVersion || entry.isCurrent) && (
                  <span className="rounded-full bg-green-100 px-2 text-[10px] text-green-700">
                    Current
                  </span>
                )}
              </span>
              <span className="text-xs text-neutral-500">
                {`${formatVersionDate(entry.createdAt)} · ${profileVersionSourceLabel(entry.source)}`}
              </span>
            </button>
          ))
        )}
      </div>
    </ModalFrame>
  );
}
