import { ArrowLeft, Loader2, Search } from "lucide-react";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useState } from "react";
import { useNavigate } from "react-router";
import { toastError, toastSuccess } from "../../../shared/lib/toasts";
import { useAuth } from "../../auth";
import * as api from "../api/transcript-edit-api";
import { librarySpeakersQueryKey, type Speaker } from "../api/transcript-edit-api";
import { countText } from "../lib/assign-dialog-rows";
import { librarySpeakerName, managerGroups, type ManagerRow } from "../lib/manager-groups";
import { DeleteSpeakerDialog } from "./DeleteSpeakerDialog";
import { MergeSpeakersDialog } from "./MergeSpeakersDialog";
import { RowMenu } from "./RowMenu";
import { SpeakerNameDialog } from "./SpeakerNameDialog";
import { SpeakerRecordingsDialog } from "./SpeakerRecordingsDialog";

const LOG = "[SpeakersManager]";

type Target =
  { kind: "rename" | "delete" | "recordings"; speaker: Speaker } | { kind: "merge" } | null;

/** The settings screen of the speakers known across all recordings. */
export function SpeakersManager() {
  const navigate = useNavigate();
  const uid = useAuth().user?.uid;
  const queryClient = useQueryClient();
  const key = librarySpeakersQueryKey(uid);
  const query = useQuery({
    queryKey: key,
    queryFn: async () => {
      try {
        return await api.getLibrarySpeakers(uid!);
      } catch (error) {
        console.error(`${LOG} Failed to load speakers:`, error);
        throw error;
      }
    },
    enabled: Boolean(uid),
    retry: false,
    // The transcript shares this list; a rename there may have changed it since.
    refetchOnMount: "always",
  });
  const speakers = query.data ?? [];
  const loading = query.isPending;
  const loadError = query.isError ? "Failed to load speakers" : null;
  const current = () => queryClient.getQueryData<Speaker[]>(key) ?? [];
  const setSpeakers = (next: Speaker[]) => queryClient.setQueryData(key, next);
  const [search, setSearch] = useState("");
  const [showUntagged, setShowUntagged] = useState(true);
  const [menuFor, setMenuFor] = useState<string | null>(null);
  const [target, setTarget] = useState<Target>(null);

  /** Shows `next` at once and puts the earlier list back when the request fails. */
  const optimistic = async (
    next: Speaker[],
    send: () => Promise<void>,
    success: string,
    failure: string,
  ) => {
    const before = current();
    await queryClient.cancelQueries({ queryKey: key });
    setSpeakers(next);
    try {
      await send();
      toastSuccess(success);
      return true;
    } catch (error) {
      console.error(`${LOG} ${failure}:`, error);
      setSpeakers(before);
      toastError(failure);
      return false;
    }
  };

  const groups = managerGroups(speakers, search, showUntagged);
  const row = ({ speaker, name, color }: ManagerRow) => (
    <li
      key={speaker.id ?? speaker.speakerId}
      data-speaker-id={speaker.speakerId}
      className="flex items-center gap-3 rounded-xl px-3 py-2 hover:bg-neutral-50"
    >
      <span className="h-3 w-3 rounded-full" style={{ background: color }} aria-hidden />
      <span className="flex-1 truncate text-sm font-medium text-neutral-900">{name}</span>
      <span className="text-xs text-neutral-500">
        {countText(speaker.recordingIds.length, "recording")}
      </span>
      <RowMenu
        label={`More for ${name}`}
        open={menuFor === speaker.speakerId}
        onOpenChange={(open) => setMenuFor(open ? speaker.speakerId : null)}
        items={[
          ...(speaker.recordingIds.length > 0
            ? [
                {
                  label: "View Recordings",
                  onSelect: () => setTarget({ kind: "recordings", speaker }),
                },
              ]
            : []),
          { label: "Rename", onSelect: () => setTarget({ kind: "rename", speaker }) },
          { label: "Delete", onSelect: () => setTarget({ kind: "delete", speaker }), danger: true },
        ]}
      />
    </li>
  );

  return (
    <section aria-label="Speaker Management" className="mx-auto w-full max-w-2xl px-6 py-8">
      <header className="mb-6 flex items-center gap-3">
        <button
          type="button"
          aria-label="Back to settings"
          onClick={() => void navigate("/app/settings")}
          className="rounded-full p-1 hover:bg-neutral-100"
        >
          <ArrowLeft size={18} aria-hidden />
        </button>
        <h1 className="flex-1 font-serif text-3xl text-neutral-900">Speaker Management</h1>
        {speakers.length >= 2 && (
          <button
            type="button"
            onClick={() => setTarget({ kind: "merge" })}
            className="rounded-full border border-neutral-200 px-4 py-1.5 text-sm font-medium hover:bg-neutral-50"
          >
            Merge
          </button>
        )}
      </header>
      {loading ? (
        <div role="status" className="flex justify-center py-16 text-neutral-400">
          <Loader2 className="animate-spin" size={24} aria-label="Loading speakers" />
        </div>
      ) : loadError ? (
        <p role="alert" className="py-16 text-center text-sm text-red-600">
          {loadError}
        </p>
      ) : speakers.length === 0 ? (
        <p className="py-16 text-center text-sm text-neutral-500">No speakers yet</p>
      ) : (
        <>
          <div className="mb-4 flex items-center gap-4">
            <label className="flex flex-1 items-center gap-2 rounded-full border border-neutral-200 px-3 py-2">
              <Search size={14} aria-hidden className="text-neutral-400" />
              <input
                value={search}
                onChange={(event) => setSearch(event.target.value)}
                placeholder="Search speakers..."
                aria-label="Search speakers..."
                className="flex-1 bg-transparent text-sm outline-none"
              />
            </label>
            <label className="flex items-center gap-2 text-sm text-neutral-700">
              <input
                type="checkbox"
                role="switch"
                checked={showUntagged}
                onChange={(event) => setShowUntagged(event.target.checked)}
              />
              Show Untagged Speakers
            </label>
          </div>
          {groups.noMatch ? (
            <p className="py-10 text-center text-sm text-neutral-500">No speaker found</p>
          ) : (
            <>
              {groups.tagged.length > 0 && (
                <section aria-label="Tagged Speakers" className="mb-4">
                  <h2 className="mb-1 px-3 text-xs font-medium text-neutral-500 uppercase">
                    Tagged Speakers
                  </h2>
                  <ul>{groups.tagged.map(row)}</ul>
                </section>
              )}
              {groups.untagged.length > 0 && (
                <section aria-label="Untagged Speakers">
                  <h2 className="mb-1 px-3 text-xs font-medium text-neutral-500 uppercase">
                    Untagged Speakers
                  </h2>
                  <ul>{groups.untagged.map(row)}</ul>
                </section>
              )}
            </>
          )}
        </>
      )}
      <SpeakerNameDialog
        open={target?.kind === "rename"}
        title="Rename speaker"
        confirmLabel="Save"
        initialName={target?.kind === "rename" ? (target.speaker.name ?? "") : ""}
        onCancel={() => setTarget(null)}
        onConfirm={(name) => {
          if (target?.kind !== "rename") return;
          const { speakerId } = target.speaker;
          setTarget(null);
          void optimistic(
            current().map((s) => (s.speakerId === speakerId ? { ...s, name } : s)),
            () => api.renameLibrarySpeaker(speakerId, name),
            "Speaker renamed",
            "Failed to rename speaker",
          );
        }}
      />
      <DeleteSpeakerDialog
        open={target?.kind === "delete"}
        speakerName={target?.kind === "delete" ? librarySpeakerName(target.speaker) : ""}
        onCancel={() => setTarget(null)}
        onConfirm={() => {
          if (target?.kind !== "delete") return;
          const { speakerId } = target.speaker;
          setTarget(null);
          void optimistic(
            current().filter((s) => s.speakerId !== speakerId),
            () => api.deleteLibrarySpeaker(speakerId),
            "Speaker deleted",
            "Failed to delete speaker",
          );
        }}
      />
      <MergeSpeakersDialog
        open={target?.kind === "merge"}
        speakers={speakers.map((s) => ({
          speakerId: s.speakerId,
          label: librarySpeakerName(s),
          name: s.name,
          segmentCount: s.recordingIds.length,
        }))}
        onCancel={() => setTarget(null)}
        onConfirm={(targetId, sourceIds) => {
          setTarget(null);
          void optimistic(
            current().filter((s) => !sourceIds.includes(s.speakerId)),
            () => api.mergeLibrarySpeakers(targetId, sourceIds),
            "Speakers merged",
            "Failed to merge speakers",
          ).then((merged) => {
            if (merged) void queryClient.invalidateQueries({ queryKey: key });
          });
        }}
      />
      {target?.kind === "recordings" && (
        <SpeakerRecordingsDialog speaker={target.speaker} onClose={() => setTarget(null)} />
      )}
    </section>
  );
}
