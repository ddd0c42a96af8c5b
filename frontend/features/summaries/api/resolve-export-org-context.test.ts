import { describe, expect, it } from "vitest";
import type { CurrentOrganization } from "../../auth";
import { resolveExportOrgContext } from "./resolve-export-org-context";

const answer = (organization: unknown) => () =>
  Promise.resolve({ organization, members: [], invites: [] } as CurrentOrganization);

describe("resolveExportOrgContext", () => {
  it.each([
    [
      "an owner",
      answer({ id: "org-1", name: "Acme", role: "owner" }),
      { orgId: "org-1", isOrgAdmin: true },
    ],
    [
      "an admin",
      answer({ id: "org-1", name: "Acme", role: "admin" }),
      { orgId: "org-1", isOrgAdmin: true },
    ],
    ["a member", answer({ id: "org-1", name: "Acme", role: "member" }), undefined],
    ["an unknown role", answer({ id: "org-1", name: "Acme", role: "Owner" }), undefined],
    ["no organisation", answer(null), undefined],
    ["an organisation without an id", answer({ id: "", name: "Acme", role: "owner" }), undefined],
    ["a failed read", () => Promise.reject(new Error("offline")), undefined],
  ])("%s", async (_, fetchOrganization, expected) => {
    expect(await resolveExportOrgContext(fetchOrganization)).toEqual(expected);
  });
});
