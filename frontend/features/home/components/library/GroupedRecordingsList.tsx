import type { RecordingListItem } from "../../../../shared/types/recording";
import { groupByDay } from "../../lib/day-groups";
import { RecordingRow } from "./RecordingRow";
import type { RowMenu, RowSelection } from "./row-slots";

export interface GroupedRecordingsListProps {
  recordings: RecordingListItem[];
  showRecordedBy: boolean;
  highlightQuery: string;
  onRecordingClick(id: string): void;
  selection?: RowSelection;
  menu?: RowMenu;
}

/** The recordings by day, newest first. */
export function GroupedRecordingsList(props: GroupedRecordingsListProps) {
  return (
    <div className="flex flex-col gap-4" data-testid="recordings-list">
      {groupByDay(props.recordings).map((group) => (
        <section key={group.key} data-testid="day-group">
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
                selection={props.selection}
                menu={props.menu}
              />
            ))}
          </ul>
        </section>
      ))}
    </div>
  );
}
