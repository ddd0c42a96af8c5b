import type { RecordingListItem } from "../../../../shared/types/recording";
import type { SelectionIntent } from "../../../recording-actions";

/** The bulk selection's view of the rows; the selection's own state lives with its owner. */
export interface RowSelection {
  intent: SelectionIntent | null;
  selectedIds: ReadonlySet<string>;
  onToggle(id: string): void;
}

/** The per-recording menu: the rows only say where it was asked for. */
export interface RowMenu {
  /** The recording whose menu is open; its row shows highlighted. */
  openFor: string | null;
  onOpen(recording: RecordingListItem, position: { x: number; y: number }): void;
}
