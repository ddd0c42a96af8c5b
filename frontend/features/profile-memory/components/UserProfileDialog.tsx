import { History, Loader2 } from "lucide-react";
import { useEffect, useState } from "react";
import { ModalFrame } from "../../../shared/components/ModalFrame";
import { toastError, toastSuccess } from "../../../shared/lib/toasts";
import { useUserProfileMemory } from "../api/useUserProfileMemory";
import { serverMessage } from "../lib/version-labels";
import { ProfileVersionsDialog } from "./ProfileVersionsDialog";

export interface UserProfileDialogProps {
  isOpen: boolean;
  onClose: () => void;
}

export const PROFILE_LOAD_FAILED = "Failed to load profile";

/** Reads and edits the profile memory, and shows its earlier versions read-only. */
export function UserProfileDialog({ isOpen, onClose }: UserProfileDialogProps) {
  if (!isOpen) return null;
  return <OpenUserProfileDialog onClose={onClose} />;
}

function OpenUserProfileDialog({ onClose }: { onClose: () => void }) {
  const memory = useUserProfileMemory();
  const { profile, currentVersion, isUpdatingProfile: saving } = memory;
  // An edit belongs to the profile it started from: a newer server profile replaces it.
  const [edit, setEdit] = useState<{ base: string; text: string } | null>(null);
  const [viewing, setViewing] = useState<{ version: number; text: string } | null>(null);
  const [fetching, setFetching] = useState(false);
  const [versionsOpen, setVersionsOpen] = useState(false);
  const text = edit && edit.base === profile ? edit.text : profile;

  useEffect(() => {
    if (memory.profileLoadFailed) toastError(PROFILE_LOAD_FAILED);
  }, [memory.profileLoadFailed]);

  const close = () => {
    if (saving) return;
    setViewing(null);
    setVersionsOpen(false);
    onClose();
  };
  const backToCurrent = () => {
    setViewing(null);
    setEdit(null);
  };
  const canSave = !viewing && memory.isProfileLoaded && text !== profile && !saving;
  const save = async () => {
    if (!canSave) return;
    try {
      await memory.updateProfile(text);
      setEdit(null);
      toastSuccess("Profile saved");
      void memory.refetchVersions();
    } catch (failure) {
      toastError(serverMessage(failure, "Failed to save profile"));
    }
  };
  const selectVersion = async (version: number) => {
    if (version === currentVersion) {
      backToCurrent();
      setVersionsOpen(false);
      return;
    }
    setFetching(true);
    try {
      const found = await memory.fetchVersion(version);
      setViewing({ version, text: found.profile ?? "" });
      setVersionsOpen(false);
    } catch {
      toastError("Failed to load selected version");
    } finally {
      setFetching(false);
    }
  };

  return (
    <>
      <ModalFrame
        title="User Profile"
        description={
          currentVersion !== null ? `Current version: ${currentVersion}` : "No saved version yet"
        }
        onClose={close}
        panelClassName="max-w-2xl gap-3"
        headerEnd={
          <button
            type="button"
            title="View profile history"
            aria-label="View profile history"
            disabled={memory.isLoadingVersions || fetching}
            onClick={() => setVersionsOpen(true)}
            className="rounded p-1 hover:bg-neutral-100 disabled:opacity-50"
          >
            {memory.isLoadingVersions || fetching ? (
              <Loader2 size={16} className="animate-spin" aria-hidden />
            ) : (
              <History size={16} aria-hidden />
            )}
          </button>
        }
      >
        {viewing && (
          <div
            className="flex items-center justify-between rounded-lg bg-blue-50 px-3 py-2 text-sm text-blue-800"
            role="status"
          >
            <span>{`Viewing version ${viewing.version} (read-only)`}</span>
            <button type="button" onClick={backToCurrent} className="font-medium underline">
              Back to current
            </button>
          </div>
        )}
        {memory.isLoadingProfile && !viewing ? (
          <div
            className="flex h-64 items-center justify-center"
            role="status"
            aria-label="Loading profile"
          >
            <Loader2 size={18} className="animate-spin" aria-hidden />
          </div>
        ) : (
          <textarea
            aria-label="Profile"
            value={viewing ? viewing.text : text}
            readOnly={viewing !== null}
            placeholder="Tell Murvel about yourself to personalize summaries..."
            onChange={(event) => setEdit({ base: profile, text: event.target.value })}
            className="h-64 w-full resize-none rounded-lg border border-neutral-200 p-3 text-sm read-only:bg-neutral-50"
          />
        )}
        <div className="flex justify-end">
          <button
            type="button"
            disabled={!canSave}
            onClick={() => void save()}
            className="inline-flex items-center gap-2 rounded-full bg-neutral-900 px-4 py-2 text-sm font-medium text-white disabled:opacity-40"
          >
            {saving && <Loader2 size={14} className="animate-spin" aria-hidden />}
            {saving ? "Saving…" : "Save profile"}
          </button>
        </div>
      </ModalFrame>
      <ProfileVersionsDialog
        isOpen={versionsOpen}
        onClose={() => setVersionsOpen(false)}
        versions={memory.versions}
        currentVersion={currentVersion}
        selectedVersion={viewing?.version ?? null}
        onSelectVersion={(version) => void selectVersion(version)}
      />
    </>
  );
}
