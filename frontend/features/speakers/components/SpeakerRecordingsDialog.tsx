import { useQueryClient, type InfiniteData } from "@tanstack/react-query";
import { Loader2 } from "lucide-react";
import { useEffect, useState } from "react";
import { useNavigate } from "react-router";
import { loadCachedRecordings } from "../../../shared/local-cache/local-cache";
import { recordingsQueryKeys } from "../../../shared/query/query-keys";
import type { Recording, RecordingPage } from "../../../shared/types/recording";
import type { Speaker } from "../api/transcript-edit-api";
import { countText } from "../lib/assign-dialog-rows";
import { librarySpeakerName } from "../lib/manager-groups";
import { ModalFrame } from "../../../shared/components/ModalFrame";

const when = (recording: Recording) =>
  Date.parse(recording.recordingAt ?? recording.createdAt ?? "") || 0;

/** The recordings a library speaker speaks in, from what the app already holds. */
export function SpeakerRecordingsDialog({
  speaker,
  onClose,
}: {
  speaker: Speaker;
  onClose: () => void;
}) {
  const queryClient = useQueryClient();
  const navigate = useNavigate();
  const [recordings, setRecordings] = useState<Recording[] | null>(null);

  useEffect(() => {
    let current = true;
    const gather = async () => {
      const pages = queryClient.getQueryData<InfiniteData<RecordingPage>>(
        recordingsQueryKeys.infinite,
      );
      let all: Recording[] = pages?.pages.flatMap((page) => page.data) ?? [];
      if (all.length === 0) all = await loadCachedRecordings().catch(() => []);
      const ids = new Set(speaker.recordingIds);
      return all.filter((r) => ids.has(r.id)).sort((a, b) => when(b) - when(a));
    };
    void gather().then((found) => {
      if (current) setRecordings(found);
    });
    return () => {
      current = false;
    };
  }, [queryClient, speaker]);

  const count =
    recordings && recordings.length > 0 ? recordings.length : speaker.recordingIds.length;
  return (
    <ModalFrame
      portal
      title={librarySpeakerName(speaker)}
      description={countText(count, "recording")}
      onClose={onClose}
    >
      {recordings === null ? (
        <div role="status" className="flex justify-center py-8 text-neutral-400">
          <Loader2 className="animate-spin" size={20} aria-label="Loading recordings" />
        </div>
      ) : recordings.length === 0 ? (
        <p className="py-6 text-center text-sm text-neutral-500">No recordings found</p>
      ) : (
        <ul className="flex flex-col gap-1 overflow-y-auto">
          {recordings.map((recording) => (
            <li key={recording.id}>
              <button
                type="button"
                onClick={() => {
                  onClose();
                  void navigate(`/app/recordings/${encodeURIComponent(recording.id)}`);
                }}
                className="flex w-full items-center justify-between rounded-xl px-3 py-2 text-left hover:bg-neutral-50"
              >
                <span className="text-sm text-neutral-900">{recording.title || "Untitled"}</span>
                <span className="text-xs text-neutral-500">
                  {when(recording)
                    ? new Date(when(recording)).toLocaleDateString(undefined, {
                        month: "short",
                        day: "numeric",
                        year: "numeric",
                      })
                    : ""}
                </span>
              </button>
            </li>
          ))}
        </ul>
      )}
    </ModalFrame>
  );
}
