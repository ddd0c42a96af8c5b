import type { RecordingListItem } from "../../../../shared/types/recording";
import { groupByDay } from "../../lib/day-groups";
import { RecordingRow, type RecordingRowProps } from "./RecordingRow";

export interface GroupedRecordingsListProps {
  recordings: RecordingListItem[];
  showRecordedBy: boolean;
  highlightQuery: string;
  onRecordingClick(id: string): void;
  onRecordingMenu?: RecordingRowProps["onMenu"];
  selection?: { active: boolean; selectedIds: ReadonlySet<string>; toggle(id: string): void };
}

/** The recordings by day, newest first. */
export function GroupedRecordingsList(props: GroupedRecordingsListProps) {
  return (
    <div className="flex flex-col gap-4" data-testid="recordings-list">
      {groupByDay(props.recordings).map((group) => (
        <section key={group.key}>
          <h3 className="flex justify-between px-3 pb-1 text-xs font-semibold tracking-wide text-neutral-500">
            <span>
              {group.restOfDate ? `${group.dayName}, ${group.restOfDate}` : group.dayName}
            </span>
            {props.showRecordedBy && <span>Recorded By</span>}
          </h3>
          <ul className="flex flex-col">
            {group.recordings.map((recording) => (
              <RecordingRow
                key={recording.id}
                recording={recording}
                highlightQuery={props.highlightQuery}
                showRecordedBy={props.showRecordedBy}
                onOpen={props.onRecordingClick}
                onMenu={props.onRecordingMenu}
                selection={
                  props.selection && {
                    active: props.selection.active,
                    selected: props.selection.selectedIds.has(recording.id),
                    toggle: props.selection.toggle,
                  }
                }
              />
            ))}
          </ul>
        </section>
      ))}
    </div>
  );
}
