// The settings column's tabs and which page a settings address shows.

export type SettingsTabId =
  | "overview"
  | "organization"
  | "summary"
  | "speakers"
  | "trash"
  | "integrations"
  | "support"
  | "developers";

export interface SettingsTab {
  id: SettingsTabId;
  label: string;
  route: string;
  visible?: boolean;
}

const TABS: readonly SettingsTab[] = [
  { id: "overview", label: "Overview", route: "/app/settings" },
  { id: "organization", label: "Team", route: "/app/settings/organization" },
  { id: "summary", label: "Summary", route: "/app/settings/summary" },
  { id: "speakers", label: "Speakers", route: "/app/settings/speakers" },
  { id: "trash", label: "Storage", route: "/app/settings/trash" },
  { id: "integrations", label: "Integrations", route: "/app/settings/integrations" },
  { id: "support", label: "Support", route: "/app/settings/support" },
  { id: "developers", label: "Developers", route: "/app/settings/developers" },
];

/** The Team tab shows behind its feature flag or for members of an organisation. */
export function settingsTabs(showTeam: boolean): SettingsTab[] {
  return TABS.map((tab) => (tab.id === "organization" ? { ...tab, visible: showTeam } : tab));
}

/** The tab to highlight: the section's own, "overview" at the root, none for pages without a tab. */
export function highlightedTab(section: string | null): SettingsTabId | null {
  if (!section) return "overview";
  return TABS.some((tab) => tab.id === section) ? (section as SettingsTabId) : null;
}
