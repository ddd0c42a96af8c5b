import { isDesktopShell } from "@shell";
import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useCallback } from "react";
import { listLocalRecordings } from "./local-recordings-db";

export const localRecordingsQueryKey = ["localRecordings"] as const;
const REREAD_MS = 5_000;

/** The recordings kept on this computer, reread every five seconds in the desktop shell. */
export function useLocalRecordings() {
  const desktop = isDesktopShell();
  const query = useQuery({
    queryKey: localRecordingsQueryKey,
    queryFn: listLocalRecordings,
    enabled: desktop,
    refetchInterval: desktop ? REREAD_MS : false,
  });
  const queryClient = useQueryClient();
  const refreshLocalRecordings = useCallback(
    () => queryClient.invalidateQueries({ queryKey: localRecordingsQueryKey }),
    [queryClient],
  );
  return { localRecordings: query.data ?? [], refreshLocalRecordings };
}
