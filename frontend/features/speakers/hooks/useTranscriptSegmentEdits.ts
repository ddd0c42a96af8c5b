// Text edits and splits of a recording's transcript segments, through the same queue as the
// speaker changes. Positions are the segments' places in the server's list.
import { useQueryClient } from "@tanstack/react-query";
import { useCallback } from "react";
import { toastSuccess } from "../../../shared/lib/toasts";
import * as api from "../api/transcript-edit-api";
import { relabelled, withSegmentReplaced, withSegmentText } from "../lib/raw-segments";
import { runTranscriptChange } from "./run-transcript-change";

export interface SplitPart {
  text: string;
  speaker: string;
}

export function useTranscriptSegmentEdits(recordingId: string | null | undefined) {
  const queryClient = useQueryClient();
  const id = recordingId ?? "";

  const editSegmentText = useCallback(
    async (position: number, text: string) => {
      if (!id) return false;
      const outcome = await runTranscriptChange(queryClient, id, {
        plan: ({ segments }) => ({
          segments: segments ? withSegmentText(segments, position, text) : undefined,
        }),
        send: () => api.batchEdit(id, [{ type: "edit_text", segmentIndex: position, text }]),
        failureToast: "Failed to update transcript text",
      });
      return outcome.ok;
    },
    [id, queryClient],
  );

  const splitSegment = useCallback(
    async (position: number, parts: SplitPart[]) => {
      if (!id || parts.length < 2) return false;
      const outcome = await runTranscriptChange(queryClient, id, {
        plan: ({ segments }) => {
          if (!segments) return {};
          const old = segments[position];
          if (!old) return null;
          const base =
            typeof old.id === "string" || typeof old.id === "number"
              ? String(old.id)
              : String(position);
          const replacement = parts.map((part, k) =>
            relabelled(
              {
                id: `${base}-split-${k}`,
                text: part.text,
                ...("start" in old ? { start: old.start } : {}),
                ...("end" in old ? { end: old.end } : {}),
              },
              part.speaker,
            ),
          );
          return { segments: withSegmentReplaced(segments, position, replacement) };
        },
        send: () =>
          api.replaceSegments(id, { startIndex: position, endIndex: position, newSegments: parts }),
        failureToast: "Failed to split segment",
      });
      if (outcome.ok) toastSuccess("Segment split successfully");
      return outcome.ok;
    },
    [id, queryClient],
  );

  return { editSegmentText, splitSegment };
}
