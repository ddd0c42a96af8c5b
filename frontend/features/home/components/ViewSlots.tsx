import { useMemo } from "react";
import { useMeetingDetection } from "../../windows";
import { ActionItemsPanel, meetingTitlesOf, SettingsFrame } from "../../workspace";

// The main page's hosts of views that other features own: each is one component, so the view
// behind it changes in one place.

/** The "tasks" view's host; `recordings` name the meetings the actions came from. */
export function TasksViewSlot({
  recordings,
}: {
  recordings: readonly { id: string; title?: string | null }[];
}) {
  const titles = useMemo(() => meetingTitlesOf(recordings), [recordings]);
  return <ActionItemsPanel meetingTitles={titles} />;
}

/** The settings view's host; `section` names a section page ("speakers", ...) or none. */
export function SettingsViewSlot({
  section,
  onBulkExport,
}: {
  section: string | null;
  onBulkExport?: () => void;
}) {
  return (
    <SettingsFrame
      section={section}
      onBulkExport={onBulkExport}
      detection={useMeetingDetection()}
    />
  );
}
