// One recording's whole detail document: through the organisation for its admins, else the
// personal address; each answer is also kept as the local copy, as far as the disk allows.
import { NetworkRequesterError } from "../../../shared/api/network-requester";
import { networkRequester } from "../../../shared/api/requester";
import { pathSegment } from "../../../shared/api/path-segment";
import { saveCachedRecordingDetail } from "../../../shared/local-cache/local-cache";
import type { CurrentOrganization } from "../../auth";
import type { RecordingDetails } from "../../../shared/types/recording";

/** Present for the owners and admins of an organisation with an id. */
export interface OrgContext {
  orgId: string;
  isOrgAdmin: true;
}

export interface RecordingDetailError {
  message: string;
  status?: number;
}

export function orgContextOf(
  organization: CurrentOrganization | null | undefined,
): OrgContext | null {
  const org = organization?.organization;
  if (!org?.id || (org.role !== "owner" && org.role !== "admin")) return null;
  return { orgId: org.id, isOrgAdmin: true };
}

export function recordingAddress(recordingId: string, orgContext: OrgContext | null): string {
  const id = pathSegment(recordingId);
  return orgContext
    ? `/api/v1/organization/${pathSegment(orgContext.orgId)}/recordings/${id}`
    : `/api/v1/recordings/${id}`;
}

export function toRecordingDetailError(error: unknown): RecordingDetailError {
  if (error instanceof NetworkRequesterError) {
    const body = error.data;
    const fromBody =
      typeof body === "object" &&
      body !== null &&
      typeof (body as { error?: unknown }).error === "string"
        ? (body as { error: string }).error
        : undefined;
    return {
      message: fromBody || error.message || "Failed to load recording",
      status: error.status,
    };
  }
  if (error instanceof Error) return { message: error.message };
  return { message: "Failed to load recording details" };
}

export interface DetailFetchDependencies {
  saveLocalCopy?: (id: string, details: RecordingDetails) => Promise<void>;
}

export async function fetchRecordingDetail(
  recordingId: string,
  orgContext: OrgContext | null,
  { saveLocalCopy = saveCachedRecordingDetail }: DetailFetchDependencies = {},
): Promise<RecordingDetails> {
  if (!recordingId) throw { message: "No recording ID" } satisfies RecordingDetailError;
  let details: RecordingDetails;
  try {
    ({ data: details } = await networkRequester.get<RecordingDetails>(
      recordingAddress(recordingId, orgContext),
      { query: { include: "all" } },
    ));
  } catch (error) {
    throw toRecordingDetailError(error);
  }
  const recording = details?.recording as { id?: unknown } | undefined;
  if (typeof recording?.id === "string") {
    // A full disk or a locked database must not turn a good answer into a failure.
    try {
      await saveLocalCopy(recording.id, details);
    } catch (error) {
      console.warn("[useRecordingDetail] Could not keep the local copy:", error);
    }
  }
  return details;
}
