import { useEffect, useRef } from "react";
import { WINDOW_EVENTS } from "../../chrome";

export const UPLOAD_COMPLETE_EVENT = "upload-complete";
export const AUTO_RECORD_MEETING_EVENT = "auto-record-meeting";

/** Takes the window's "auto-record-meeting" event; installed only where recordings can be made. */
export type AutoRecordMeetingHandler = (event: Event) => void;

export interface MainPageWindowEvents {
  /** The title bar's menu button ("toggle-titlebar-menu"). */
  onToggleMenu(): void;
  /** The title bar's Sync button ("open-murvel-sync"). */
  onOpenRecorderSync(): void;
  /** An upload finished or files were queued ("upload-complete"): a request to reload. */
  onUploadComplete(): void;
  onAutoRecordMeeting?: AutoRecordMeetingHandler;
}

/**
 * Every window event through which the title bar and the upload side talk to the main page,
 * in one place. The page owns the state they drive; the handlers may change every render.
 */
export function useMainPageWindowEvents(handlers: MainPageWindowEvents): void {
  const latest = useRef(handlers);
  useEffect(() => {
    latest.current = handlers;
  });
  const autoRecord = Boolean(handlers.onAutoRecordMeeting);

  useEffect(() => {
    const entries: [string, (event: Event) => void][] = [
      [WINDOW_EVENTS.toggleMenu, () => latest.current.onToggleMenu()],
      [WINDOW_EVENTS.openRecorderSync, () => latest.current.onOpenRecorderSync()],
      [UPLOAD_COMPLETE_EVENT, () => latest.current.onUploadComplete()],
    ];
    if (autoRecord) {
      entries.push([
        AUTO_RECORD_MEETING_EVENT,
        (event) => latest.current.onAutoRecordMeeting?.(event),
      ]);
    }
    for (const [name, listener] of entries) window.addEventListener(name, listener);
    return () => {
      for (const [name, listener] of entries) window.removeEventListener(name, listener);
    };
  }, [autoRecord]);
}
