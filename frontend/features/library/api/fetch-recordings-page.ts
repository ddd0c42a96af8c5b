import type { NetworkRequester } from "../../../shared/api/network-requester";
import { pathSegment } from "../../../shared/api/path-segment";
import { networkRequester } from "../../../shared/api/requester";
import type { OrgRecordingFilters } from "../../../shared/query/query-keys";
import type { RecordingPage } from "../../../shared/types/recording";

export const RECORDINGS_PAGE_SIZE = 250;

export interface PageRequest {
  cursor?: string | null;
  signal?: AbortSignal;
  requester?: NetworkRequester;
}

/** One page of the signed-in user's recordings, newest first as the server orders them. */
export async function fetchRecordingsPage({
  cursor,
  signal,
  requester = networkRequester,
}: PageRequest = {}): Promise<RecordingPage> {
  const { data } = await requester.get<RecordingPage>("/api/v1/recordings", {
    query: { limit: RECORDINGS_PAGE_SIZE, cursor: cursor || undefined },
    signal,
  });
  return data;
}

/** One page of an organisation's recordings; the body also counts every match. */
export async function fetchOrgRecordingsPage(
  orgId: string,
  filters: OrgRecordingFilters,
  { cursor, signal, requester = networkRequester }: PageRequest = {},
): Promise<RecordingPage> {
  const { data } = await requester.get<RecordingPage>(
    `/api/v1/organization/${pathSegment(orgId)}/recordings`,
    {
      query: {
        limit: RECORDINGS_PAGE_SIZE,
        startDate: filters.startDate,
        endDate: filters.endDate,
        recordedBy: filters.recordedBy,
        tagIds: filters.tagIds?.length ? filters.tagIds.join(",") : undefined,
        tagMode: filters.tagMode,
        cursor: cursor || undefined,
      },
      signal,
    },
  );
  return data;
}
