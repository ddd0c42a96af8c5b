// Sends this recording's unsent edits: when the page opens, after each fetch of the recording,
// and again on a growing delay while the page stays open. An edit leaves the store only when
// the server took it, or refused it for good (the user is told).
import { useQueryClient } from "@tanstack/react-query";
import { useCallback, useEffect } from "react";
import {
  putPendingRecordingFields,
  putPendingSummary,
  readPendingEdits,
  settlePendingRecordingFields,
  settlePendingSummary,
  withSummaryMarkdown,
  type PendingRecordingFields,
} from "../../../shared/pending-edits";
import type { RecordingDetails } from "../../../shared/types/recording";
import { recordingDetailQueryKeys, recordingsQueryKeys } from "../../../shared/query/query-keys";
import { toastError } from "../../../shared/lib/toasts";
import type { OrgContext } from "../api/get-recording-detail";
import {
  failureText,
  isRetryableFailure,
  patchSummaryMarkdown,
  putRecordingFields,
} from "../api/send-pending-edits";

export const RESEND_FIRST_DELAY_MS = 5_000;
export const RESEND_MAX_DELAY_MS = 60_000;

const LOG = "[PendingEdits]";

// One request per edit at a time across every mounted page: a second sender waits its turn.
const inFlight = new Set<string>();

type Outcome = "sent" | "pending" | "rejected" | "busy";

interface SyncOptions {
  uid: string | undefined;
  recordingId: string;
  orgContext: OrgContext | null;
  /** When the server copy last arrived; each new value triggers a send. */
  fetchedAt: number;
}

export function usePendingEditSync({ uid, recordingId, orgContext, fetchedAt }: SyncOptions) {
  const queryClient = useQueryClient();

  // Each sender sends what the store holds, again while it holds a newer text than it sent.
  const sendSummary = useCallback(
    async (summarizationId: string): Promise<Outcome> => {
      if (!uid) return "pending";
      const key = `${uid}:summary:${summarizationId}`;
      if (inFlight.has(key)) return "busy";
      inFlight.add(key);
      try {
        for (;;) {
          const markdown = readPendingEdits(uid).summaries[summarizationId]?.markdown;
          if (markdown === undefined) return "sent";
          try {
            await patchSummaryMarkdown(summarizationId, markdown);
            // The cache may hold a copy read before the server took the text.
            queryClient.setQueryData<RecordingDetails>(
              recordingDetailQueryKeys.detail(recordingId),
              (details) => details && withSummaryMarkdown(details, summarizationId, markdown),
            );
            settlePendingSummary(uid, summarizationId, markdown);
          } catch (error) {
            if (isRetryableFailure(error)) {
              console.warn(`${LOG} Summary kept for a later try:`, error);
              return "pending";
            }
            console.error(`${LOG} Summary refused:`, error);
            settlePendingSummary(uid, summarizationId, markdown);
            toastError("Your summary change was not saved", { description: failureText(error) });
            void queryClient.invalidateQueries({
              queryKey: recordingDetailQueryKeys.detail(recordingId),
            });
            return "rejected";
          }
        }
      } finally {
        inFlight.delete(key);
      }
    },
    [queryClient, recordingId, uid],
  );

  const sendFields = useCallback(async (): Promise<Outcome> => {
    if (!uid) return "pending";
    const key = `${uid}:recording:${recordingId}`;
    if (inFlight.has(key)) return "busy";
    inFlight.add(key);
    try {
      for (;;) {
        const fields = readPendingEdits(uid).recordings[recordingId];
        if (!fields) return "sent";
        const current = queryClient.getQueryData<{ recording?: Record<string, unknown> }>(
          recordingDetailQueryKeys.detail(recordingId),
        )?.recording;
        const title = fields.title ?? (typeof current?.title === "string" ? current.title : "");
        const description =
          fields.description !== undefined
            ? fields.description
            : typeof current?.description === "string"
              ? current.description
              : null;
        try {
          const answer = await putRecordingFields(recordingId, orgContext, {
            title,
            description,
          });
          settlePendingRecordingFields(uid, recordingId, fields);
          queryClient.setQueryData<Record<string, unknown>>(
            recordingDetailQueryKeys.detail(recordingId),
            (details) =>
              details && typeof details.recording === "object" && details.recording !== null
                ? {
                    ...details,
                    recording: {
                      ...details.recording,
                      title: answer.title ?? title,
                      description: answer.description ?? description,
                    },
                  }
                : details,
          );
          void queryClient.invalidateQueries({ queryKey: recordingsQueryKeys.all });
        } catch (error) {
          if (isRetryableFailure(error)) {
            console.warn(`${LOG} Title and description kept for a later try:`, error);
            return "pending";
          }
          console.error(`${LOG} Title and description refused:`, error);
          settlePendingRecordingFields(uid, recordingId, fields);
          toastError("Your change of the title or description was not saved", {
            description: failureText(error),
          });
          void queryClient.invalidateQueries({
            queryKey: recordingDetailQueryKeys.detail(recordingId),
          });
          return "rejected";
        }
      }
    } finally {
      inFlight.delete(key);
    }
  }, [orgContext, queryClient, recordingId, uid]);

  /** Sends every edit of this recording; true when none is left waiting. */
  const flush = useCallback(async (): Promise<boolean> => {
    if (!uid || !recordingId) return true;
    const edits = readPendingEdits(uid);
    const outcomes = await Promise.all([
      ...Object.entries(edits.summaries)
        .filter(([, edit]) => edit.recordingId === recordingId)
        .map(([summarizationId]) => sendSummary(summarizationId)),
      ...(edits.recordings[recordingId] ? [sendFields()] : []),
    ]);
    return outcomes.every((outcome) => outcome === "sent" || outcome === "rejected");
  }, [recordingId, sendFields, sendSummary, uid]);

  // Mount and every fetch send; what stays waiting is tried again on a doubling delay.
  useEffect(() => {
    let cancelled = false;
    let timer: ReturnType<typeof setTimeout> | undefined;
    let delay = RESEND_FIRST_DELAY_MS;
    const attempt = async () => {
      const done = await flush();
      if (cancelled || done) return;
      timer = setTimeout(() => void attempt(), delay);
      delay = Math.min(delay * 2, RESEND_MAX_DELAY_MS);
    };
    void attempt();
    return () => {
      cancelled = true;
      if (timer) clearTimeout(timer);
    };
  }, [flush, fetchedAt]);

  /** The page's save of a summary: kept first, then sent. A blank text is no edit. */
  const saveSummary = useCallback(
    async (summarizationId: string, markdown: string): Promise<Outcome> => {
      if (!uid || markdown.trim() === "") return "sent";
      putPendingSummary(uid, summarizationId, { recordingId, markdown });
      return sendSummary(summarizationId);
    },
    [recordingId, sendSummary, uid],
  );

  const saveFields = useCallback(
    async (fields: PendingRecordingFields): Promise<Outcome> => {
      if (!uid) return "pending";
      putPendingRecordingFields(uid, recordingId, fields);
      return sendFields();
    },
    [recordingId, sendFields, uid],
  );

  return { saveSummary, saveFields, flush };
}
