import { fetchCurrentOrganization, type CurrentOrganization } from "../../auth";

/** Whose route an export reads recording details through: an organisation admin's, or none. */
export interface OrgContext {
  orgId: string;
  isOrgAdmin: boolean;
}

/**
 * The organisation an export reads through when the user owns or administers it. Any failure
 * to learn that gives none, so the export falls back to the user's own recording route.
 */
export async function resolveExportOrgContext(
  fetchOrganization: () => Promise<CurrentOrganization> = () => fetchCurrentOrganization(),
): Promise<OrgContext | undefined> {
  try {
    const organization = (await fetchOrganization()).organization;
    if (!organization?.id) return undefined;
    if (organization.role !== "owner" && organization.role !== "admin") return undefined;
    return { orgId: organization.id, isOrgAdmin: true };
  } catch {
    return undefined;
  }
}
