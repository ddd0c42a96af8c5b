import { useQueryClient } from "@tanstack/react-query";
import { useEffect, useMemo, useRef, useState } from "react";
import { networkRequester } from "../../../shared/api/requester";
import { recordingDetailQueryKeys } from "../../../shared/query/query-keys";
import {
  pollRound,
  POLL_INTERVAL_MS,
  watchIds,
  type PollDependencies,
} from "../lib/summarization-poll";

/**
 * Watches the listed recordings until the backend has processed each (or has taken too
 * long), then calls onDone with its id. Polls at once and every six seconds while any is left.
 */
export function useSummarizationPolling(
  recordingIds: readonly string[],
  onDone: (id: string) => void,
) {
  const queryClient = useQueryClient();
  const watched = useRef(new Map<string, number>());
  const onDoneRef = useRef(onDone);
  useEffect(() => {
    onDoneRef.current = onDone;
  });
  // Finished ids that are still listed start over: bump to re-add them with a fresh start.
  const [round, setRound] = useState(0);
  const key = recordingIds.join("\n");

  const deps = useMemo<PollDependencies>(
    () => ({
      fetchDetail: async (id) =>
        (
          await networkRequester.get(`/api/v1/recordings/${encodeURIComponent(id)}`, {
            query: { include: "all" },
          })
        ).data,
      storeDetail: (id, detail) =>
        queryClient.setQueryData(recordingDetailQueryKeys.detail(id), detail),
      forgetDetail: (id) =>
        void queryClient.invalidateQueries({ queryKey: recordingDetailQueryKeys.detail(id) }),
    }),
    [queryClient],
  );

  useEffect(() => {
    const ids = key === "" ? [] : key.split("\n");
    watched.current = watchIds(watched.current, ids, Date.now());
    if (ids.length === 0) return;
    let stopped = false;
    let busy = false;
    const poll = async () => {
      if (busy) return;
      busy = true;
      try {
        const finished = await pollRound(watched.current, Date.now(), deps);
        if (stopped || finished.length === 0) return;
        for (const id of finished) {
          watched.current.delete(id);
          onDoneRef.current(id);
        }
        setRound((value) => value + 1);
      } finally {
        busy = false;
      }
    };
    void poll();
    const timer = setInterval(() => void poll(), POLL_INTERVAL_MS);
    return () => {
      stopped = true;
      clearInterval(timer);
    };
  }, [key, round, deps]);
}
