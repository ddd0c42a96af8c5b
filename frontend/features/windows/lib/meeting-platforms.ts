/** Display names of the meeting platforms detection reports, by platform key. */
export const MEETING_PLATFORM_NAMES: Readonly<Record<string, string>> = {
  zoom: "Zoom",
  google_meet: "Google Meet",
  teams: "Microsoft Teams",
  webex: "Webex",
  facetime: "FaceTime",
  slack: "Slack Huddle",
  whatsapp: "WhatsApp Call",
};

export function meetingPlatformName(key: string): string | undefined {
  return Object.hasOwn(MEETING_PLATFORM_NAMES, key) ? MEETING_PLATFORM_NAMES[key] : undefined;
}

export function toDetectedMeeting(payload: {
  platform: string;
  platform_display_name?: string;
  title?: string;
  url?: string;
  source?: string;
}): {
  platform: string;
  platformDisplayName: string;
  title: string;
  url: string;
  source: string;
} {
  return {
    platform: payload.platform,
    platformDisplayName:
      payload.platform_display_name || meetingPlatformName(payload.platform) || "Meeting",
    title: payload.title ?? "",
    url: payload.url ?? "",
    source: payload.source ?? "",
  };
}
