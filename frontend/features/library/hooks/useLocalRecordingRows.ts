import { isDesktopShell } from "@shell";
import { useQuery } from "@tanstack/react-query";
import { listLocalRecordings } from "../../uploads";
import type { RecordingListItem } from "../../../shared/types/recording";
import { localListItems } from "../lib/local-list-item";

export const LOCAL_ROWS_POLL_MS = 5000;
export const localRecordingRowsQueryKey = ["local-recordings", "list-rows"] as const;

const NONE: RecordingListItem[] = [];

async function readLocalRows(): Promise<RecordingListItem[]> {
  try {
    return localListItems(await listLocalRecordings());
  } catch (error) {
    // The previous rows stay (a failed query keeps its data); the user is not told.
    console.error("[useRecordingsQuery] Failed to load local recordings:", error);
    throw error;
  }
}

/** Desktop only: the recordings on this computer that the server does not have yet. */
export function useLocalRecordingRows() {
  const desktop = isDesktopShell();
  const query = useQuery({
    queryKey: localRecordingRowsQueryKey,
    queryFn: readLocalRows,
    enabled: desktop,
    refetchInterval: LOCAL_ROWS_POLL_MS,
    refetchIntervalInBackground: true,
    staleTime: 0,
    retry: false,
  });
  return {
    localRecordings: desktop ? (query.data ?? NONE) : NONE,
    refreshLocalRecordings: async () => {
      if (desktop) await query.refetch();
    },
  };
}
