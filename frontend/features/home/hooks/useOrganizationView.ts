import { useEffect, useState } from "react";
import { type CurrentOrganization, fetchCurrentOrganization } from "../../auth";
import {
  isOrganizationAdmin,
  NO_ORGANIZATION,
  type OrganizationView,
  resolveOrganization,
} from "../lib/organization-view";

/**
 * The signed-in user's organisation, looked up again whenever the user changes. While it is
 * loading nobody is an admin yet, and the page sends no personal request either.
 */
export function useOrganizationView(
  userId: string | null | undefined,
  fetchCurrent: () => Promise<CurrentOrganization> = fetchCurrentOrganization,
) {
  const [state, setState] = useState<{ userId: string | null; view: OrganizationView } | null>(
    null,
  );

  useEffect(() => {
    if (!userId) return;
    let live = true;
    void resolveOrganization(fetchCurrent).then((view) => {
      if (live) setState({ userId, view });
    });
    return () => {
      live = false;
    };
  }, [userId, fetchCurrent]);

  const settled = !userId || state?.userId === userId;
  const view = userId && settled && state ? state.view : NO_ORGANIZATION;
  return {
    ...view,
    organizationLoading: !settled,
    isOrgAdmin: settled && isOrganizationAdmin(view),
  };
}
