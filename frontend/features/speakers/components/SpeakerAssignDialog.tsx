import { Loader2, Search, X } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { HighlightMatch } from "../../../shared/components/HighlightMatch";
import type { Speaker } from "../api/transcript-edit-api";
import { assignDialogRows, countText } from "../lib/assign-dialog-rows";
import {
  isUserMadeSpeaker,
  speakerColor,
  speakerRowName,
  type TranscriptSpeaker,
} from "../lib/speaker-records";
import { ModalFrame } from "../../../shared/components/ModalFrame";
import { RowMenu } from "./RowMenu";

export interface SpeakerAssignDialogProps {
  open: boolean;
  title: string;
  description?: string;
  speakers: TranscriptSpeaker[];
  librarySpeakers?: Speaker[];
  isLoading?: boolean;
  error?: string | null;
  onDirectAssign: (speakerId: string) => void;
  onCreateAndAssign: (name: string) => void;
  onClose: () => void;
  onRename: (speaker: TranscriptSpeaker) => void;
  onDelete: (speaker: TranscriptSpeaker) => void;
  onMerge: (speaker: TranscriptSpeaker) => void;
  onAssignLibrarySpeaker?: (speaker: Speaker) => void;
}

/** Choose, create, rename, delete or merge the speaker of transcript segments. */
export function SpeakerAssignDialog(props: SpeakerAssignDialogProps) {
  if (!props.open) return null;
  return <OpenAssignDialog {...props} />;
}

function OpenAssignDialog({
  title,
  description,
  speakers,
  librarySpeakers = [],
  isLoading = false,
  error,
  onDirectAssign,
  onCreateAndAssign,
  onClose,
  onRename,
  onDelete,
  onMerge,
  onAssignLibrarySpeaker,
}: SpeakerAssignDialogProps) {
  const [search, setSearch] = useState("");
  const field = useRef<HTMLInputElement>(null);
  useEffect(() => field.current?.focus(), []);
  const [menuFor, setMenuFor] = useState<string | null>(null);
  const rows = assignDialogRows(search, speakers, librarySpeakers);
  const query = search.trim();
  const nothing = rows.inRecording.length === 0 && rows.recentlyUsed.length === 0;

  return (
    <ModalFrame portal title={title} description={description} onClose={onClose}>
      {error && (
        <p role="alert" className="mb-2 text-sm text-red-600">
          {error}
        </p>
      )}
      <label className="mb-3 flex items-center gap-2 rounded-full border border-neutral-200 px-3 py-2">
        <Search size={14} aria-hidden className="text-neutral-400" />
        <input
          ref={field}
          value={search}
          onChange={(event) => setSearch(event.target.value)}
          placeholder="Search speakers"
          aria-label="Search speakers"
          className="flex-1 bg-transparent text-sm outline-none"
        />
        {search !== "" && (
          <button type="button" aria-label="Clear search" onClick={() => setSearch("")}>
            <X size={14} aria-hidden />
          </button>
        )}
      </label>
      <div className="flex min-h-24 flex-col gap-1 overflow-y-auto">
        {isLoading ? (
          <div role="status" className="flex justify-center py-8 text-neutral-400">
            <Loader2 className="animate-spin" size={20} aria-label="Loading speakers" />
          </div>
        ) : (
          <>
            {rows.assignAs !== null && (
              <button
                type="button"
                onClick={() => onCreateAndAssign(rows.assignAs!)}
                className="rounded-xl px-3 py-2 text-left text-sm font-medium text-neutral-900 hover:bg-neutral-50"
              >
                {`Assign as ‘${rows.assignAs}’`}
              </button>
            )}
            {rows.inRecording.length > 0 && (
              <section aria-label="In this recording">
                <h3 className="px-3 pt-2 pb-1 text-xs font-medium text-neutral-500 uppercase">
                  In this recording
                </h3>
                {rows.inRecording.map((speaker, position) => (
                  <div
                    key={speaker.speakerId}
                    role="button"
                    tabIndex={0}
                    data-speaker-id={speaker.speakerId}
                    onClick={() => onDirectAssign(speaker.speakerId)}
                    onKeyDown={(event) => {
                      if (event.key === "Enter") onDirectAssign(speaker.speakerId);
                    }}
                    className="flex cursor-pointer items-center gap-2 rounded-xl px-3 py-2 hover:bg-neutral-50"
                  >
                    <span
                      className="flex-1 truncate text-sm font-medium"
                      style={{ color: speakerColor(position) }}
                    >
                      <HighlightMatch text={speakerRowName(speaker)} query={query} />
                    </span>
                    {isUserMadeSpeaker(speaker) && (
                      <span className="rounded-full bg-neutral-100 px-2 py-0.5 text-[11px] text-neutral-600">
                        Added
                      </span>
                    )}
                    <span className="text-xs text-neutral-500">
                      {countText(speaker.segmentCount, "segment")}
                    </span>
                    <button
                      type="button"
                      onClick={(event) => {
                        event.stopPropagation();
                        onRename(speaker);
                      }}
                      className="rounded-full px-2 py-0.5 text-xs text-neutral-600 hover:bg-neutral-100"
                    >
                      Edit
                    </button>
                    <RowMenu
                      label={`More for ${speakerRowName(speaker)}`}
                      open={menuFor === speaker.speakerId}
                      onOpenChange={(open) => setMenuFor(open ? speaker.speakerId : null)}
                      items={[
                        { label: "Merge Speakers", onSelect: () => onMerge(speaker) },
                        {
                          label: "Delete Speaker",
                          onSelect: () => onDelete(speaker),
                          danger: true,
                        },
                      ]}
                    />
                  </div>
                ))}
              </section>
            )}
            {rows.recentlyUsed.length > 0 && (
              <section aria-label="Recently used">
                <h3 className="px-3 pt-2 pb-1 text-xs font-medium text-neutral-500 uppercase">
                  Recently used
                </h3>
                {rows.recentlyUsed.map((speaker) => (
                  <button
                    key={speaker.speakerId}
                    type="button"
                    onClick={() => onAssignLibrarySpeaker?.(speaker)}
                    className="flex w-full items-center justify-between rounded-xl px-3 py-2 text-left hover:bg-neutral-50"
                  >
                    <span className="text-sm text-neutral-900">
                      <HighlightMatch text={speaker.name ?? ""} query={query} />
                    </span>
                    <span className="text-xs text-neutral-500">
                      {countText(speaker.recordingIds.length, "recording")}
                    </span>
                  </button>
                ))}
              </section>
            )}
            {nothing && (
              <p className="py-6 text-center text-sm text-neutral-500">
                {query ? `No match for “${query}”` : "No named speakers yet. Search to create one."}
              </p>
            )}
          </>
        )}
      </div>
    </ModalFrame>
  );
}
