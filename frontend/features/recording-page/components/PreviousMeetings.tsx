import { useNavigate } from "react-router";
import { formatDateTimeShort } from "../../summaries";
import type { PreviousMeeting } from "../lib/page-state";

const when = (value?: string) => (value ? formatDateTimeShort(value) : "");

/** Earlier meetings of the same series; their texts are shown as text, never as markup. */
export function PreviousMeetings({
  meetings,
  expanded,
  onToggle,
}: {
  meetings: PreviousMeeting[];
  expanded: boolean;
  onToggle: () => void;
}) {
  const navigate = useNavigate();
  if (meetings.length === 0) return null;
  return (
    <section className="mb-6 rounded-2xl border border-neutral-200 p-4">
      <div className="flex items-center justify-between">
        <div>
          <h2 className="text-sm font-semibold text-neutral-900">
            Previous meetings in this series
          </h2>
          <p className="text-xs text-neutral-500">
            {meetings.length} previous meeting{meetings.length === 1 ? "" : "s"}
          </p>
        </div>
        <button type="button" onClick={onToggle} className="text-sm font-medium hover:underline">
          {expanded ? "Hide" : "Show"}
        </button>
      </div>
      {expanded && (
        <ul className="mt-3 flex flex-col gap-4">
          {meetings.map((m, index) => {
            const title = m.meetingTitle || m.recordingTitle || `Previous meeting ${index + 1}`;
            const date =
              when(m.meetingStartTime) ||
              when(m.recordingAt) ||
              m.meetingDate ||
              m.recordingDate ||
              "Unknown date";
            const items = (m.actionItems ?? "").split("\n").filter((line) => line.trim() !== "");
            return (
              <li key={m.recordingId ?? index} className="border-t border-neutral-100 pt-3 text-sm">
                <div className="flex items-center justify-between">
                  <div>
                    <p className="font-medium text-neutral-900">{title}</p>
                    <p className="text-xs text-neutral-500">
                      {date}
                      {m.meetingEndTime && ` · Ends ${when(m.meetingEndTime)}`}
                    </p>
                  </div>
                  {m.recordingId && (
                    <button
                      type="button"
                      onClick={() =>
                        void navigate(`/app/recordings/${encodeURIComponent(m.recordingId!)}`)
                      }
                      className="text-sm font-medium hover:underline"
                    >
                      Open
                    </button>
                  )}
                </div>
                {m.recordingTitle && m.recordingTitle !== m.meetingTitle && (
                  <p className="text-xs text-neutral-500">Recording: {m.recordingTitle}</p>
                )}
                {m.recordingAt && (
                  <p className="text-xs text-neutral-500">Recorded: {when(m.recordingAt)}</p>
                )}
                {m.summary && (
                  <div className="mt-2">
                    <h3 className="text-xs font-semibold uppercase text-neutral-500">Summary</h3>
                    <p className="whitespace-pre-line text-neutral-700">{m.summary}</p>
                  </div>
                )}
                {items.length > 0 && (
                  <div className="mt-2">
                    <h3 className="text-xs font-semibold uppercase text-neutral-500">
                      Action items
                    </h3>
                    <ul className="list-disc pl-5 text-neutral-700">
                      {items.map((item, i) => (
                        <li key={i}>{item}</li>
                      ))}
                    </ul>
                  </div>
                )}
              </li>
            );
          })}
        </ul>
      )}
    </section>
  );
}
