import type { CurrentOrganization } from "../../auth";

export type OrganizationRole = "owner" | "admin" | "member";

export interface OrganizationView {
  organization: { id: string; role: OrganizationRole } | null;
  members: unknown[];
}

export const NO_ORGANIZATION: OrganizationView = { organization: null, members: [] };

/** What the main page needs of the organisation answer; no answer or a failure is none. */
export async function resolveOrganization(
  fetchCurrent: () => Promise<CurrentOrganization>,
): Promise<OrganizationView> {
  try {
    const answer = await fetchCurrent();
    const organization = answer?.organization;
    if (!organization?.id) return NO_ORGANIZATION;
    return {
      organization: { id: organization.id, role: organization.role ?? "member" },
      members: Array.isArray(answer.members) ? answer.members : [],
    };
  } catch {
    return NO_ORGANIZATION;
  }
}

export const isOrganizationAdmin = (view: OrganizationView) =>
  view.organization?.role === "owner" || view.organization?.role === "admin";
