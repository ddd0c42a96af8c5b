import { isDesktopShell } from "@shell";
import { Download, Loader2, RefreshCw, Radar, Video } from "lucide-react";
import { useState, type ReactNode } from "react";
import type { AuthUser } from "../../../../shared/identity/auth-user";
import { toastError, toastSuccess } from "../../../../shared/lib/toasts";
import { AUTO_CHECK_STORAGE_KEY, type AppUpdater, useInstalledVersion } from "../../../updates";
import { recordingSwitches, type MeetingDetectionControls } from "../../lib/recording-switches";
import { SwitchRow } from "./SwitchRow";

export interface SettingsOverviewProps {
  user: AuthUser | null;
  /** Null while the platform is not yet known. */
  platformName: string | null;
  detection: MeetingDetectionControls | null;
  updater: AppUpdater;
  autoCheckUpdates: boolean;
  onAutoCheckUpdatesChange(enabled: boolean): void;
  /** Opens the bulk export of the loaded recordings; without it there is no Export section. */
  onBulkExport?: () => void;
}

function Section({ title, children }: { title: string; children: ReactNode }) {
  return (
    <section aria-label={title} className="rounded-xl border border-neutral-200 px-4 py-2">
      <h2 className="pt-2 text-sm font-semibold text-neutral-500">{title}</h2>
      <div className="divide-y divide-neutral-100">{children}</div>
    </section>
  );
}

function initialOf(user: AuthUser): string {
  return (user.displayName?.[0] ?? user.email?.[0] ?? "?").toUpperCase();
}

function AccountSection({ user }: { user: AuthUser }) {
  return (
    <Section title="Account">
      <div className="flex items-center gap-3 py-3">
        {user.photoURL ? (
          <img
            src={user.photoURL}
            alt=""
            referrerPolicy="no-referrer"
            className="h-10 w-10 rounded-full"
          />
        ) : (
          <span className="flex h-10 w-10 items-center justify-center rounded-full bg-neutral-200 font-medium">
            {initialOf(user)}
          </span>
        )}
        <div>
          {user.displayName && <p className="text-sm font-medium">{user.displayName}</p>}
          {user.email && <p className="text-xs text-neutral-500">{user.email}</p>}
        </div>
      </div>
    </Section>
  );
}

function ApplicationSection(props: {
  updater: AppUpdater;
  autoCheck: boolean;
  onAutoCheckChange(enabled: boolean): void;
}) {
  const { updater, autoCheck, onAutoCheckChange } = props;
  const version = useInstalledVersion(updater);
  const [checking, setChecking] = useState(false);
  const [found, setFound] = useState<string | null>(null);

  const toggleAutoCheck = () => {
    const next = !autoCheck;
    console.info(`[OTA] Auto-check updates toggled: ${autoCheck} -> ${next}`);
    onAutoCheckChange(next);
    try {
      localStorage.setItem(AUTO_CHECK_STORAGE_KEY, String(next));
    } catch (error) {
      console.warn("[Settings] Could not store the update preference:", error);
    }
  };
  const check = async () => {
    if (checking) return;
    setChecking(true);
    setFound(null);
    try {
      const update = await updater.checkForAppUpdate(true);
      if (update) {
        setFound(update.version);
        toastSuccess(`Update available: v${update.version}`);
      } else {
        toastSuccess("You're on the latest version");
      }
    } catch (error) {
      console.error("[Settings] Update check failed:", error);
      toastError("Failed to check for updates");
    } finally {
      setChecking(false);
    }
  };

  return (
    <Section title="Application">
      <SwitchRow
        icon={RefreshCw}
        label="Auto-check Updates"
        description="Automatically check for app updates"
        checked={autoCheck}
        onChange={toggleAutoCheck}
      />
      <div className="flex items-center gap-3 py-3">
        <div className="min-w-0 flex-1">
          <p className="text-sm font-medium">Murvel Desktop</p>
          <p className="text-xs text-neutral-500">
            {`Version ${version ?? "Loading..."}`}
            {found && (
              <span className="ml-2 rounded bg-emerald-100 px-1.5 text-emerald-700">{`v${found} available`}</span>
            )}
          </p>
        </div>
        <button
          type="button"
          disabled={checking}
          onClick={() => void check()}
          className="flex items-center gap-1 rounded-lg border border-neutral-300 px-3 py-1.5 text-sm disabled:opacity-60"
        >
          {checking && <Loader2 className="h-4 w-4 animate-spin" aria-hidden />}
          {checking ? "Checking..." : "Check for Updates"}
        </button>
      </div>
    </Section>
  );
}

/** The settings root: account, meeting switches, bulk export and the app's version. */
export function SettingsOverview(props: SettingsOverviewProps) {
  const { user, platformName, detection, onBulkExport } = props;
  const desktop = isDesktopShell();
  const switches = recordingSwitches(platformName, detection);
  return (
    <div className="flex flex-col gap-4 p-6">
      <h1 className="text-xl font-semibold">Overview</h1>
      {user && <AccountSection user={user} />}
      {desktop && (
        <Section title="Recording">
          <SwitchRow
            icon={Radar}
            label="Meeting Detection"
            {...switches.detection}
            onChange={() => detection?.setEnabled(!detection.isEnabled)}
          />
          <SwitchRow
            icon={Video}
            label="Auto Record"
            {...switches.autoRecord}
            onChange={() => detection?.setAutoRecordEnabled(!detection.isAutoRecordEnabled)}
          />
        </Section>
      )}
      {onBulkExport && (
        <Section title="Export">
          <div className="flex items-center gap-3 py-3">
            <Download className="h-5 w-5 text-neutral-500" aria-hidden />
            <div className="min-w-0 flex-1">
              <p className="text-sm font-medium">Bulk Export</p>
              <p className="text-xs text-neutral-500">
                Export recordings as transcripts, summaries, and more
              </p>
            </div>
            <button
              type="button"
              onClick={onBulkExport}
              className="rounded-lg border border-neutral-300 px-3 py-1.5 text-sm"
            >
              Export
            </button>
          </div>
        </Section>
      )}
      {desktop && (
        <ApplicationSection
          updater={props.updater}
          autoCheck={props.autoCheckUpdates}
          onAutoCheckChange={props.onAutoCheckUpdatesChange}
        />
      )}
    </div>
  );
}
