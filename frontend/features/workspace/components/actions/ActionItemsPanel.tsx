import { ActionItemsList } from "./ActionItemsList";

export interface ActionItemsPanelProps {
  recordingId?: string;
  dateRange?: { start?: string; end?: string };
  meetingTitles?: ReadonlyMap<string, string>;
}

/** The whole actions screen, or one recording's or one period's actions without its chrome. */
export function ActionItemsPanel({ recordingId, dateRange, meetingTitles }: ActionItemsPanelProps) {
  const scoped = Boolean(recordingId || dateRange);
  return (
    <ActionItemsList
      recordingId={recordingId}
      dateRange={dateRange}
      meetingTitles={meetingTitles}
      showHeader={!scoped}
      showSearch={!scoped}
      showDateHeaders={!scoped}
    />
  );
}
