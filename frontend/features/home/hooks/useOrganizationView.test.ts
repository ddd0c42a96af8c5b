import { act, renderHook } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import type { CurrentOrganization } from "../../auth";
import { useOrganizationView } from "./useOrganizationView";

function deferredLookups() {
  const pending: ((answer: CurrentOrganization) => void)[] = [];
  const fetchCurrent = () => new Promise<CurrentOrganization>((resolve) => pending.push(resolve));
  return { pending, fetchCurrent };
}

const admin = (id: string): CurrentOrganization => ({
  organization: { id, name: id, role: "admin" },
  members: [],
  invites: [],
});

describe("useOrganizationView", () => {
  it("is loading (and nobody an admin) until this user's lookup answers; a late answer for the previous user is dropped", async () => {
    const { pending, fetchCurrent } = deferredLookups();
    const { result, rerender } = renderHook(({ uid }) => useOrganizationView(uid, fetchCurrent), {
      initialProps: { uid: "u1" as string | null },
    });
    expect(result.current).toMatchObject({ organizationLoading: true, isOrgAdmin: false });

    rerender({ uid: "u2" });
    await act(async () => pending[0]!(admin("org-of-u1")));
    expect(result.current).toMatchObject({ organizationLoading: true, organization: null });

    await act(async () => pending[1]!(admin("org-of-u2")));
    expect(result.current).toMatchObject({
      organizationLoading: false,
      isOrgAdmin: true,
      organization: { id: "org-of-u2", role: "admin" },
    });

    rerender({ uid: null });
    expect(result.current).toMatchObject({ organizationLoading: false, isOrgAdmin: false });
  });
});
