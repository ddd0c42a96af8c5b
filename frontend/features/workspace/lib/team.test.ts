import { describe, expect, it } from "vitest";
import {
  formatLastActive,
  inviteRefusal,
  memberControls,
  shownMembers,
  type OrgInvite,
  type OrgMember,
} from "./team";

const member = (userId: string, role: string, email = `${userId}@x.io`): OrgMember => ({
  id: `row-${userId}`,
  userId,
  email,
  role,
});

describe("memberControls", () => {
  it.each([
    ["owner", "owner", false],
    ["owner", "admin", true],
    ["owner", "member", true],
    ["admin", "owner", false],
    ["admin", "admin", true],
    ["admin", "member", true],
    ["member", "admin", false],
    ["member", "member", false],
    [undefined, "member", false],
  ] as const)("viewer %s × row %s → %s", (viewer, row, allowed) => {
    expect(memberControls(viewer, row)).toEqual({ roleChoice: allowed, remove: allowed });
  });
});

describe("shownMembers", () => {
  it("orders owner, admin, member, other, keeping server order within a role", () => {
    const list = [
      member("a", "member"),
      member("b", "owner"),
      member("c", "guest"),
      member("d", "admin"),
      member("e", "member"),
    ];
    expect(shownMembers(list, "").map((m) => m.userId)).toEqual(["b", "d", "a", "e", "c"]);
  });
  it("searches name or e-mail as typed, case ignored", () => {
    const list = [
      { ...member("a", "member"), displayName: "Ann Lee" },
      member("b", "member", "bob@x.io"),
    ];
    expect(shownMembers(list, "ANN L").map((m) => m.userId)).toEqual(["a"]);
    expect(shownMembers(list, "bob@").map((m) => m.userId)).toEqual(["b"]);
  });
});

describe("inviteRefusal", () => {
  const invites: OrgInvite[] = [
    { id: "i1", email: "New@X.io", role: "member", createdAt: "", expiresAt: "" },
  ];
  it.each([
    ["new@x.io", "Invite already sent to this email"],
    ["a@x.io", "This user is already a member"],
    ["fresh@x.io", null],
  ])("%s", (email, refusal) => {
    expect(inviteRefusal(email, [member("a", "member")], invites)).toBe(refusal);
  });
});

describe("formatLastActive", () => {
  const now = Date.parse("2025-06-01T12:00:00Z");
  const ago = (ms: number) => new Date(now - ms).toISOString();
  it.each([
    [undefined, "Never"],
    [ago(59_000), "Just now"],
    [ago(60_000), "1 min ago"],
    [ago(45 * 60_000), "45 mins ago"],
    [ago(90 * 60_000), "1 hour ago"],
    [ago(23 * 3_600_000), "23 hours ago"],
    [ago(24 * 3_600_000), "1 day ago"],
    [ago(29 * 86_400_000), "29 days ago"],
    [ago(45 * 86_400_000), "1 month ago"],
    [ago(95 * 86_400_000), "3 months ago"],
  ])("%s → %s", (iso, text) => {
    expect(formatLastActive(iso, now)).toBe(text);
  });
});
