import { describe, expect, it } from "vitest";
import { isOrganizationAdmin, resolveOrganization } from "./organization-view";

describe("resolveOrganization", () => {
  it.each([
    {
      name: "an admin with members",
      answer: {
        organization: { id: "o1", name: "O", role: "admin" },
        members: [1, 2],
        invites: [],
      },
      organization: { id: "o1", role: "admin" },
      members: [1, 2],
      admin: true,
    },
    {
      name: "an owner without a member list",
      answer: { organization: { id: "o1", name: "O", role: "owner" } },
      organization: { id: "o1", role: "owner" },
      members: [],
      admin: true,
    },
    {
      name: "a role left out counts as member",
      answer: { organization: { id: "o1", name: "O" }, members: [] },
      organization: { id: "o1", role: "member" },
      members: [],
      admin: false,
    },
    {
      name: "no organisation",
      answer: { organization: null, members: [3] },
      organization: null,
      members: [],
      admin: false,
    },
    { name: "an empty answer", answer: null, organization: null, members: [], admin: false },
    {
      name: "a failure",
      answer: new Error("offline"),
      organization: null,
      members: [],
      admin: false,
    },
  ])("$name", async ({ answer, organization, members, admin }) => {
    const view = await resolveOrganization(async () => {
      if (answer instanceof Error) throw answer;
      return answer as never;
    });
    expect(view).toEqual({ organization, members });
    expect(isOrganizationAdmin(view)).toBe(admin);
  });
});
