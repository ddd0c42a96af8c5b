import type { RecordingStatus } from "../../recording";
import { meetingPlatformName } from "./meeting-platforms";
import type { DetectedMeeting, DetectionPrompt } from "./meeting-types";

/** After a recording stops or is discarded, reported meetings are not offered for this long. */
export const QUIET_AFTER_STOP_MS = 5000;

export interface GateInputs {
  report: DetectedMeeting;
  autoRecord: boolean;
  status: RecordingStatus;
  /** The prompt showing now, if any. */
  showing: DetectionPrompt | null;
  now: number;
  lastStoppedAt: number;
  declined: ReadonlySet<string>;
  mutedApps: ReadonlySet<string>;
}

export interface GateDecision {
  /** The prompt showing must be taken down first. */
  closeShowing: boolean;
  /** The prompt to show, or null to ignore the report. */
  prompt: DetectionPrompt | null;
}

export function meetingKey(meeting: Pick<DetectedMeeting, "platform" | "url">): string {
  return `meeting:${meeting.platform}:${meeting.url || ""}`;
}

/** Whether a meeting report becomes a prompt, and what happens to the prompt showing. */
export function gateMeetingReport(inputs: GateInputs): GateDecision {
  const { report, showing } = inputs;
  const ignore = { closeShowing: false, prompt: null };
  if (inputs.autoRecord || (inputs.status !== "idle" && inputs.status !== "stopped")) {
    return ignore;
  }
  const key = meetingKey(report);
  if (showing && showing.kind === "meeting" && showing.declineKey === key) return ignore;
  const closeShowing = showing !== null;
  if (
    inputs.now - inputs.lastStoppedAt < QUIET_AFTER_STOP_MS ||
    inputs.declined.has(key) ||
    inputs.mutedApps.has(report.platform)
  ) {
    return { closeShowing, prompt: null };
  }
  const appName =
    report.title || report.platformDisplayName || meetingPlatformName(report.platform) || "";
  return {
    closeShowing,
    prompt: {
      kind: "meeting",
      declineKey: key,
      muteKey: report.platform,
      appName,
      bundleId: report.platform,
    },
  };
}

/** A dismissal counts only for the prompt it answers; the hidden window's own ones do not. */
export function dismissalMatches(
  prompt: DetectionPrompt | null,
  answer: { appName?: unknown; bundleId?: unknown } | null | undefined,
): prompt is DetectionPrompt {
  return (
    prompt !== null && answer?.appName === prompt.appName && answer?.bundleId === prompt.bundleId
  );
}
