import { Check, LoaderCircle, X } from "lucide-react";
import type { ReactNode } from "react";
import { classNames } from "../../../shared/lib/class-names";
import { useRecordingStatus } from "../../../shared/recording-status";
import { appUpdater, type AppUpdater } from "../api/app-updater";
import { usePresence } from "../hooks/usePresence";
import {
  INSTALL_FAILED_TEXT,
  useUpdateDialog,
  type UpdateDialogState,
} from "../hooks/useUpdateDialog";
import { AppIcon } from "./AppIcon";

/** How long the card stays in the layout once it starts to hide. */
const LEAVE_MS = 250;

export interface UpdateDialogProps {
  /** While true, a downloaded update waits with its restart; by default, while a recording runs. */
  isRecording?: boolean;
  updater?: AppUpdater;
}

/** A floating card at the bottom right that offers, downloads and applies an update. */
export function UpdateDialog({ isRecording, updater = appUpdater }: UpdateDialogProps) {
  const recording = useRecordingStatus().isRecording;
  const dialog = useUpdateDialog(updater, isRecording ?? recording);
  const present = usePresence(dialog.visible, LEAVE_MS);
  if (!present) return null;

  const { state } = dialog;
  const version = state.update?.version ?? dialog.installedVersion;
  const canDismiss = state.status === "available" || state.status === "error";

  return (
    <div
      role="status"
      aria-live="polite"
      data-state={dialog.visible ? "open" : "closed"}
      className={classNames(
        "fixed right-5 bottom-5 z-50 w-[320px] rounded-2xl bg-neutral-900/95 p-4 text-white",
        "shadow-[0_18px_50px_-12px_rgba(0,0,0,0.55)] ring-1 ring-white/10 backdrop-blur",
        "transition-[opacity,translate] duration-200 ease-out starting:translate-y-3 starting:opacity-0",
        { "pointer-events-none translate-y-3 opacity-0": !dialog.visible },
      )}
    >
      {canDismiss && (
        <button
          type="button"
          aria-label="Dismiss"
          onClick={dialog.dismiss}
          className="absolute top-3 right-3 rounded-full p-1 text-white/50 transition-colors hover:bg-white/10 hover:text-white"
        >
          <X className="size-4" aria-hidden />
        </button>
      )}
      <CardContents
        state={state}
        version={version}
        waitingForRecording={dialog.waitingForRecording}
        onInstall={() => void dialog.install()}
      />
    </div>
  );
}

interface CardContentsProps {
  state: UpdateDialogState;
  version: string | null;
  waitingForRecording: boolean;
  onInstall(): void;
}

function CardContents({ state, version, waitingForRecording, onInstall }: CardContentsProps) {
  switch (state.status) {
    case "checking":
      return (
        <Line icon={<LoaderCircle className="size-4 animate-spin text-white/70" aria-hidden />}>
          Checking for updates...
        </Line>
      );
    case "up-to-date":
      return (
        <Line icon={<Check className="size-4 text-emerald-400" aria-hidden />}>
          You&apos;re up to date!
        </Line>
      );
    case "available":
      return (
        <Release version={version} title="Update Murvel">
          <p className="text-[13px] leading-5 text-white/65">
            Install the latest version for the best experiences.
          </p>
          <CardButton onClick={onInstall}>Update Now</CardButton>
        </Release>
      );
    case "downloading":
      return (
        <Release
          version={version}
          title="Downloading Update"
          iconSize={32}
          titleIcon={<LoaderCircle className="size-3.5 animate-spin text-white/70" aria-hidden />}
        >
          <p className="text-[13px] text-white/65">
            {Math.round(state.progress.percent)}% Completion
          </p>
          <Bar fraction={state.progress.percent / 100} label="Download progress" />
        </Release>
      );
    case "ready":
      return (
        <Release version={version} title="Update Ready">
          <p className="text-[13px] text-white/65">
            {waitingForRecording
              ? "Waiting for the recording to finish..."
              : "Restarting to apply the update..."}
          </p>
          <Bar fraction={state.countdown / 100} label="Restart countdown" />
        </Release>
      );
    case "error":
      return (
        <Release version={version} title="Update Failed">
          <p className="text-[13px] leading-5 text-rose-200/90">
            {state.error ?? INSTALL_FAILED_TEXT}
          </p>
          <CardButton onClick={onInstall}>Try Again</CardButton>
        </Release>
      );
    case "idle":
      return null;
  }
}

function Line({ icon, children }: { icon: ReactNode; children: ReactNode }) {
  return (
    <p className="flex items-center gap-2.5 text-sm font-medium">
      {icon}
      {children}
    </p>
  );
}

interface ReleaseProps {
  version: string | null;
  title: string;
  titleIcon?: ReactNode;
  iconSize?: number;
  children: ReactNode;
}

function Release({ version, title, titleIcon, iconSize = 40, children }: ReleaseProps) {
  return (
    <div className="flex gap-3.5">
      <AppIcon size={iconSize} />
      <div className="flex min-w-0 flex-1 flex-col gap-1.5 pr-5">
        {version && (
          <p className="text-[11px] tracking-wide text-white/45 uppercase">Version {version}</p>
        )}
        <p className="flex items-center gap-2 text-[15px] font-semibold">
          {title}
          {titleIcon}
        </p>
        {children}
      </div>
    </div>
  );
}

function CardButton({ onClick, children }: { onClick(): void; children: ReactNode }) {
  return (
    <button
      type="button"
      onClick={onClick}
      className="mt-1.5 self-start rounded-full bg-white px-4 py-1.5 text-[13px] font-semibold text-neutral-900 transition-colors hover:bg-neutral-200"
    >
      {children}
    </button>
  );
}

function Bar({ fraction, label }: { fraction: number; label: string }) {
  const percent = Math.round(Math.min(1, Math.max(0, fraction)) * 100);
  return (
    <div
      role="progressbar"
      aria-label={label}
      aria-valuemin={0}
      aria-valuemax={100}
      aria-valuenow={percent}
      className="mt-1 h-1.5 overflow-hidden rounded-full bg-white/10"
    >
      <div
        className="h-full rounded-full bg-gradient-to-r from-orange-300 to-violet-400 transition-[width] duration-100"
        style={{ width: `${percent}%` }}
      />
    </div>
  );
}
