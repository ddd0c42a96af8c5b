import { pathSegment } from "../../../shared/api/path-segment";

export interface OrgOptions {
  isOrgAdmin?: boolean;
  orgId?: string | null;
}

/** An admin edits an organisation recording through the organisation's address. */
export function recordingAddress(recordingId: string, org?: OrgOptions): string {
  return org?.isOrgAdmin && org.orgId
    ? `/api/v1/organization/${pathSegment(org.orgId)}/recordings/${pathSegment(recordingId)}`
    : `/api/v1/recordings/${pathSegment(recordingId)}`;
}
