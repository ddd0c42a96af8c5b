// What the main window and the recording prompt's window say to each other.

export const PROMPT_EVENTS = {
  show: "notification-show",
  uiReady: "notification-ui-ready",
  startRecording: "notification-start-recording",
  dismissed: "notification-dismissed",
} as const;

export interface NotificationShowPayload {
  title: string;
  message: string;
  actionLabel?: string;
  appName: string;
  bundleId: string;
}

export interface NotificationActionPayload {
  appName: string;
  bundleId: string;
}
