import { type InfiniteData, useQueryClient } from "@tanstack/react-query";
import { useCallback, useState } from "react";
import { networkRequester } from "../../../shared/api/requester";
import type { CalendarEvent } from "../../../shared/local-cache/calendar-event";
import { errorMessage } from "../../../shared/lib/error-message";
import { toastError, toastSuccess } from "../../../shared/lib/toasts";
import { recordingDetailQueryKeys, recordingsQueryKeys } from "../../../shared/query/query-keys";
import type { RecordingPage } from "../../../shared/types/recording";
import { parseServerDate } from "../../summaries";
import { fetchCalendarEventsByRange } from "../api/calendar-events";
import { type OrgOptions, recordingAddress } from "../api/recording-address";
import { patchRecording } from "../lib/page-edits";

const HOUR_MS = 60 * 60 * 1000;
const FAILED = "Failed to update calendar event link. Please try again.";

type Detail = { recording?: Record<string, unknown>; calendarEvent?: CalendarEvent | null };

export interface LinkOptions {
  silent?: boolean;
  selectedEvent?: CalendarEvent;
}

/** The events around a recording's time, and linking the recording to one of them. */
export function useCalendarEventLink(
  recordingId: string | null | undefined,
  recordingTime: string | null | undefined,
  org?: OrgOptions,
) {
  const queryClient = useQueryClient();
  const [isUpdating, setIsUpdating] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const fetchEventsAroundRecordingDate = useCallback(
    async (hours = 3): Promise<CalendarEvent[]> => {
      const at = parseServerDate(recordingTime);
      if (!at || Number.isNaN(at.getTime())) return [];
      const { events } = await fetchCalendarEventsByRange({
        from: new Date(at.getTime() - hours * HOUR_MS).toISOString(),
        to: new Date(at.getTime() + hours * HOUR_MS).toISOString(),
      });
      const time = (event: CalendarEvent) => Date.parse(event.startTime) || 0;
      return [...events].sort((a, b) => time(a) - time(b));
    },
    [recordingTime],
  );

  const updateCalendarEventLink = useCallback(
    async (eventId: string | null, { silent = false, selectedEvent }: LinkOptions = {}) => {
      if (!recordingId) {
        setError("Recording ID is required");
        return;
      }
      const detailKey = recordingDetailQueryKeys.detail(recordingId);
      const detailBefore = queryClient.getQueryData<Detail>(detailKey);
      const listBefore = queryClient.getQueryData<InfiniteData<RecordingPage>>(
        recordingsQueryKeys.infinite,
      );
      setIsUpdating(true);
      setError(null);
      try {
        if (detailBefore?.recording) {
          const current = detailBefore.calendarEvent;
          queryClient.setQueryData<Detail>(detailKey, {
            ...detailBefore,
            recording: { ...detailBefore.recording, calendarEventId: eventId },
            calendarEvent:
              eventId === null
                ? null
                : (selectedEvent ?? (current?.id === eventId ? current : null)),
          });
        }
        if (listBefore) {
          queryClient.setQueryData(
            recordingsQueryKeys.infinite,
            patchRecording(listBefore, recordingId, { calendarEventId: eventId }),
          );
        }
        await networkRequester.put(recordingAddress(recordingId, org), {
          body: { calendar_event_id: eventId },
        });
        void queryClient.invalidateQueries({ queryKey: recordingDetailQueryKeys.all });
        void queryClient.invalidateQueries({ queryKey: recordingsQueryKeys.all });
        if (!silent) {
          toastSuccess(
            eventId ? "Calendar event linked to conversation" : "Calendar event link removed",
          );
        }
      } catch (failure) {
        if (detailBefore !== undefined) queryClient.setQueryData(detailKey, detailBefore);
        if (listBefore !== undefined) {
          queryClient.setQueryData(recordingsQueryKeys.infinite, listBefore);
        }
        const message = errorMessage(failure, FAILED);
        setError(message);
        if (!silent) toastError(message);
        throw failure;
      } finally {
        setIsUpdating(false);
      }
    },
    [queryClient, recordingId, org],
  );

  return { fetchEventsAroundRecordingDate, updateCalendarEventLink, isUpdating, error };
}
