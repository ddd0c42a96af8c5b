import { Crown } from "lucide-react";
import { useState, type KeyboardEvent } from "react";
import { copyText } from "../../../../shared/lib/copy-text";
import { toastError, toastSuccess } from "../../../../shared/lib/toasts";
import { useAuth } from "../../../auth";
import { organizationService } from "../../api/organization-service";
import { useCurrentOrganization } from "../../hooks/useCurrentOrganization";
import {
  formatLastActive,
  inviteRefusal,
  isTeamAdmin,
  memberControls,
  shownInvites,
  shownMembers,
  type OrgInvite,
  type OrgMember,
} from "../../lib/team";
import { MemberAvatar } from "./MemberAvatar";

const ROLE_TEXT: Record<string, string> = { owner: "Owner", admin: "Admin", member: "Member" };
const localPart = (email: string) => email.split("@")[0] ?? email;
const WEEK_MS = 10_080 * 60_000;

function Skeleton() {
  return (
    <div aria-busy="true" className="flex flex-col gap-3 p-6">
      <div className="h-8 w-48 animate-pulse rounded bg-neutral-100" />
      {[0, 1, 2].map((row) => (
        <div key={row} className="h-12 animate-pulse rounded bg-neutral-100" />
      ))}
    </div>
  );
}

/** The organisation's members and open invitations; owners and admins manage them. */
export function TeamPage() {
  const { user } = useAuth();
  const current = useCurrentOrganization(user?.uid);
  const organization = current.data?.organization ?? null;
  const [members, setMembers] = useState<OrgMember[]>([]);
  const [invites, setInvites] = useState<OrgInvite[]>([]);
  const [loaded, setLoaded] = useState(false);
  const [search, setSearch] = useState("");
  const [inviting, setInviting] = useState(false);
  const [email, setEmail] = useState("");
  const [busy, setBusy] = useState<string | null>(null);

  // The page keeps its own copy from the first answer; changes below patch it directly.
  if (!loaded && current.data) {
    setMembers((current.data.members as OrgMember[] | undefined) ?? []);
    setInvites((current.data.invites as OrgInvite[] | undefined) ?? []);
    setLoaded(true);
  } else if (!loaded && current.isError) {
    setLoaded(true);
  }

  if (!loaded) return <Skeleton />;
  if (!organization || current.isError) {
    return (
      <div className="p-6">
        <h1 className="text-xl font-semibold">Team</h1>
        <p className="text-sm text-neutral-500">Collaborate with your team on Murvel</p>
      </div>
    );
  }
  const orgId = organization.id;
  const admin = isTeamAdmin(organization.role);

  // Every change refreshes the shared organisation copy too, so a reopen shows it.
  const run = async (key: string, action: () => Promise<void>, failure: string) => {
    setBusy(key);
    try {
      await action();
      void current.refresh();
    } catch (error) {
      console.error(`[Team] ${failure}:`, error);
      toastError(failure);
    } finally {
      setBusy(null);
    }
  };

  const sendInvite = () => {
    const address = email.trim().toLowerCase();
    if (!address) return;
    const refusal = inviteRefusal(address, members, invites);
    if (refusal) {
      toastError(refusal);
      return;
    }
    void run(
      "invite",
      async () => {
        const id = await organizationService.invite(orgId, address);
        const now = Date.now();
        setInvites((list) => [
          ...list,
          {
            id,
            email: address,
            role: "member",
            createdAt: new Date(now).toISOString(),
            expiresAt: new Date(now + WEEK_MS).toISOString(),
          },
        ]);
        setEmail("");
        toastSuccess("Invite sent");
      },
      "Failed to send invite",
    );
  };
  const onInviteKey = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "Enter") sendInvite();
    if (event.key === "Escape") {
      setInviting(false);
      setEmail("");
    }
  };
  const changeRole = (member: OrgMember, role: "member" | "admin") => {
    const previous = member.role;
    const setRole = (value: string) =>
      setMembers((list) =>
        list.map((m) => (m.userId === member.userId ? { ...m, role: value } : m)),
      );
    setRole(role);
    setBusy(`role-${member.userId}`);
    organizationService
      .changeRole(orgId, member.userId, role)
      .then(() => {
        toastSuccess("Role updated");
        void current.refresh();
      })
      .catch((error: unknown) => {
        console.error("[Team] Failed to update role:", error);
        setRole(previous);
        toastError("Failed to update role");
      })
      .finally(() => setBusy(null));
  };

  const rows = shownMembers(members, search);
  const pending = shownInvites(invites, search);
  const columns = admin ? 5 : 4;
  return (
    <div className="flex flex-col gap-4 p-6">
      <header>
        <h1 className="text-xl font-semibold">Manage Members</h1>
        <p className="text-sm text-neutral-500">{organization.name}</p>
      </header>
      <div className="flex items-center gap-2">
        <input
          type="search"
          placeholder="Search by name or email"
          value={search}
          onChange={(event) => setSearch(event.target.value)}
          className="flex-1 rounded-lg border border-neutral-300 px-2 py-1.5 text-sm"
        />
        {admin && !inviting && (
          <button
            type="button"
            className="rounded-lg bg-neutral-900 px-3 py-1.5 text-sm text-white"
            onClick={() => setInviting(true)}
          >
            Invite Users
          </button>
        )}
      </div>
      {admin && inviting && (
        <div className="flex items-center gap-2">
          <input
            type="email"
            // eslint-disable-next-line jsx-a11y-x/no-autofocus -- the field opens to type an address
            autoFocus
            placeholder="Enter email address"
            value={email}
            onChange={(event) => setEmail(event.target.value)}
            onKeyDown={onInviteKey}
            className="flex-1 rounded-lg border border-neutral-300 px-2 py-1.5 text-sm"
          />
          <button type="button" disabled={!email.trim() || busy === "invite"} onClick={sendInvite}>
            Send
          </button>
          <button
            type="button"
            onClick={() => {
              setInviting(false);
              setEmail("");
            }}
          >
            Cancel
          </button>
        </div>
      )}
      <table className="w-full text-left text-sm">
        <thead className="text-xs text-neutral-500">
          <tr>
            <th className="py-2">Name</th>
            <th>Role</th>
            <th>Recorded Conversations</th>
            <th>Last Active</th>
            {admin && <th>Actions</th>}
          </tr>
        </thead>
        <tbody className="divide-y divide-neutral-100">
          {rows.map((member) => {
            const name = member.displayName || localPart(member.email);
            const controls = memberControls(organization.role, member.role);
            const rowBusy = busy === `remove-${member.userId}` || busy === `role-${member.userId}`;
            return (
              <tr key={member.id} data-testid="member-row">
                <td className="flex items-center gap-2 py-2">
                  <MemberAvatar
                    name={member.displayName || member.email}
                    imageUrl={member.profileImageUrl}
                  />
                  <div>
                    <p className="flex items-center gap-1 font-medium">
                      {name}
                      {member.role === "owner" && (
                        <Crown className="h-3 w-3 text-amber-500" aria-label="Owner" />
                      )}
                    </p>
                    <p className="text-xs text-neutral-500">{member.email}</p>
                  </div>
                </td>
                <td>
                  {controls.roleChoice ? (
                    <select
                      aria-label={`Role of ${name}`}
                      value={member.role === "admin" ? "admin" : "member"}
                      disabled={rowBusy}
                      onChange={(event) =>
                        changeRole(member, event.target.value as "member" | "admin")
                      }
                    >
                      <option value="member">Member</option>
                      <option value="admin">Admin</option>
                    </select>
                  ) : (
                    (ROLE_TEXT[member.role] ?? member.role)
                  )}
                </td>
                <td>{member.recordingCount ?? 0}</td>
                <td>{formatLastActive(member.lastActive)}</td>
                {admin && (
                  <td>
                    {controls.remove && (
                      <button
                        type="button"
                        disabled={rowBusy}
                        onClick={() =>
                          void run(
                            `remove-${member.userId}`,
                            async () => {
                              await organizationService.removeMember(orgId, member.userId);
                              setMembers((list) => list.filter((m) => m.userId !== member.userId));
                              toastSuccess("Member removed");
                            },
                            "Failed to remove member",
                          )
                        }
                      >
                        Remove
                      </button>
                    )}
                  </td>
                )}
              </tr>
            );
          })}
          {pending.map((invite) => {
            const rowBusy = busy === `resend-${invite.id}` || busy === `invite-${invite.id}`;
            return (
              <tr key={`invite-${invite.id}`} data-testid="invite-row">
                <td className="flex items-center gap-2 py-2">
                  <MemberAvatar name={invite.email} />
                  <div>
                    <p className="font-medium">
                      {localPart(invite.email)}
                      <span className="ml-2 rounded bg-neutral-100 px-1 text-xs">invited</span>
                    </p>
                    <p className="text-xs text-neutral-500">{invite.email}</p>
                  </div>
                </td>
                <td>–</td>
                <td>–</td>
                <td>–</td>
                {admin && (
                  <td className="flex gap-2">
                    <button
                      type="button"
                      disabled={rowBusy}
                      onClick={() =>
                        void run(
                          `resend-${invite.id}`,
                          async () => {
                            await organizationService.resendInvite(orgId, invite.id);
                            toastSuccess("Invite resent");
                          },
                          "Failed to resend invite",
                        )
                      }
                    >
                      {busy === `resend-${invite.id}` ? "..." : "Resend"}
                    </button>
                    <button
                      type="button"
                      disabled={rowBusy}
                      onClick={() =>
                        void run(
                          `invite-${invite.id}`,
                          async () => {
                            await organizationService.cancelInvite(orgId, invite.id);
                            setInvites((list) => list.filter((i) => i.id !== invite.id));
                            toastSuccess("Invite cancelled");
                          },
                          "Failed to cancel invite",
                        )
                      }
                    >
                      Cancel
                    </button>
                  </td>
                )}
              </tr>
            );
          })}
          {rows.length + pending.length === 0 && (
            <tr>
              <td colSpan={columns} className="py-6 text-center text-neutral-500">
                {search ? "No members match your search" : "No members yet"}
              </td>
            </tr>
          )}
        </tbody>
      </table>
      <button
        type="button"
        title="Click to copy"
        className="self-start text-xs text-neutral-400"
        onClick={() =>
          void copyText(orgId).then((outcome) => {
            if (outcome === "copied") toastSuccess("Copied to clipboard");
          })
        }
      >
        {`Team ID: ${orgId}`}
      </button>
    </div>
  );
}
