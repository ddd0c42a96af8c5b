import { useEffect, useState } from "react";
import { useNavigate, useSearchParams } from "react-router";
import { FEATURE_FLAGS, getFeatureFlag } from "../../../../shared/analytics";
import { useAuth } from "../../../auth";
import { usePermissions } from "../../../permissions";
import { appUpdater, isAutoCheckEnabled } from "../../../updates";
import { useCurrentOrganization } from "../../hooks/useCurrentOrganization";
import type { MeetingDetectionControls } from "../../lib/recording-switches";
import { highlightedTab, settingsTabs } from "../../lib/settings-sections";
import { SETTINGS_DIALOGS } from "./settings-dialogs";
import { SETTINGS_PAGES } from "./settings-pages";
import { SettingsLayout } from "./SettingsLayout";
import { SettingsOverview } from "./SettingsOverview";

export interface SettingsFrameProps {
  /** The first path segment after "/app/settings", or null at the root. */
  section: string | null;
  detection?: MeetingDetectionControls | null;
  onBulkExport?: () => void;
}

/** Every settings address: the tab column, the section's page, and dialogs asked for by `?open=`. */
export function SettingsFrame({ section, detection = null, onBulkExport }: SettingsFrameProps) {
  const navigate = useNavigate();
  const { user, signOut } = useAuth();
  const { platform } = usePermissions();
  const organization = useCurrentOrganization(user?.uid);
  const showTeam =
    getFeatureFlag(FEATURE_FLAGS.TEAM_MANAGEMENT) || Boolean(organization.data?.organization);
  const [autoCheck, setAutoCheck] = useState(isAutoCheckEnabled);

  const [params, setParams] = useSearchParams();
  const asked = params.get("open");
  const [dialog, setDialog] = useState<string | null>(null);
  if (asked && SETTINGS_DIALOGS[asked] && dialog !== asked) setDialog(asked);
  useEffect(() => {
    if (!asked || !SETTINGS_DIALOGS[asked]) return;
    setParams(
      (current) => {
        const next = new URLSearchParams(current);
        next.delete("open");
        return next;
      },
      { replace: true },
    );
  }, [asked, setParams]);
  const Dialog = dialog ? SETTINGS_DIALOGS[dialog] : undefined;

  const Page = section ? SETTINGS_PAGES[section] : undefined;
  return (
    <SettingsLayout
      tabs={settingsTabs(showTeam)}
      activeTab={highlightedTab(section)}
      onNavigate={(route) => void navigate(route)}
      onLogout={() => void signOut().catch(() => undefined)}
    >
      {Page ? (
        <Page />
      ) : (
        <SettingsOverview
          user={user}
          platformName={platform?.name ?? null}
          detection={detection}
          updater={appUpdater}
          autoCheckUpdates={autoCheck}
          onAutoCheckUpdatesChange={setAutoCheck}
          onBulkExport={onBulkExport}
        />
      )}
      {Dialog && <Dialog onClose={() => setDialog(null)} />}
    </SettingsLayout>
  );
}
