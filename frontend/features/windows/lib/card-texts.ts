import { meetingPlatformName } from "./meeting-platforms";

export interface PromptContent {
  title: string;
  message: string;
  actionLabel: string;
  appName: string;
  bundleId: string;
}

/** The prompt card's headline and sub-line. */
export function promptTexts(content: PromptContent): { headline: string; subline: string } {
  const platform = meetingPlatformName(content.bundleId);
  return {
    headline: content.title || (platform ? "Meeting detected" : "Conversation detected"),
    subline: platform ?? (content.message || content.appName),
  };
}

/** The automatic-recording notice's sub-line. */
export function autoRecordSubline(platform: string, displayName: string): string {
  return displayName || meetingPlatformName(platform) || "Meeting";
}
