// The Team page's pure rules: who may change what, how members are ordered and found.

export type OrgRole = "owner" | "admin" | "member";

export interface OrgMember {
  id: string;
  userId: string;
  email: string;
  displayName?: string;
  role: string;
  profileImageUrl?: string;
  recordingCount?: number;
  lastActive?: string;
}

export interface OrgInvite {
  id: string;
  email: string;
  role: string;
  createdAt: string;
  expiresAt: string;
}

export const isTeamAdmin = (viewerRole: string | undefined) =>
  viewerRole === "owner" || viewerRole === "admin";

/** What the viewer may do to a member row: owners are never changed or removed. */
export function memberControls(viewerRole: string | undefined, rowRole: string) {
  const allowed = isTeamAdmin(viewerRole) && rowRole !== "owner";
  return { roleChoice: allowed, remove: allowed };
}

const ROLE_ORDER: Record<string, number> = { owner: 0, admin: 1, member: 2 };
const rank = (role: string) => ROLE_ORDER[role] ?? 3;

const contains = (text: string | undefined, search: string) =>
  Boolean(text?.toLowerCase().includes(search.toLowerCase()));

/** Search keeps the text as typed (blanks too); the sort is stable within a role. */
export function shownMembers(members: OrgMember[], search: string): OrgMember[] {
  const found = search.trim()
    ? members.filter((m) => contains(m.displayName, search) || contains(m.email, search))
    : members;
  return [...found].sort((a, b) => rank(a.role) - rank(b.role));
}

export function shownInvites(invites: OrgInvite[], search: string): OrgInvite[] {
  return search.trim() ? invites.filter((invite) => contains(invite.email, search)) : invites;
}

/** Why an address cannot be invited, or null. */
export function inviteRefusal(email: string, members: OrgMember[], invites: OrgInvite[]) {
  const same = (other: string) => other.toLowerCase() === email.toLowerCase();
  if (invites.some((invite) => same(invite.email))) return "Invite already sent to this email";
  if (members.some((member) => same(member.email))) return "This user is already a member";
  return null;
}

const MINUTE = 60_000;

function count(n: number, unit: string): string {
  return `${n} ${unit}${n === 1 ? "" : "s"} ago`;
}

export function formatLastActive(iso: string | undefined, now = Date.now()): string {
  if (!iso) return "Never";
  const time = new Date(iso).getTime();
  if (Number.isNaN(time)) return "Never";
  const minutes = Math.floor((now - time) / MINUTE);
  if (minutes < 1) return "Just now";
  if (minutes < 60) return count(minutes, "min");
  const hours = Math.floor(minutes / 60);
  if (hours < 24) return count(hours, "hour");
  const days = Math.floor(hours / 24);
  if (days < 30) return count(days, "day");
  return count(Math.floor(days / 30), "month");
}
