// Changes to the user's organisation: invitations and members.
import type { NetworkRequester } from "../../../shared/api/network-requester";
import { networkRequester } from "../../../shared/api/requester";
import { pathSegment } from "../../../shared/api/path-segment";

type Requester = Pick<NetworkRequester, "post" | "patch" | "delete">;

export function createOrganizationService(requester: Requester = networkRequester) {
  const org = (orgId: string) => `/api/v1/organization/${pathSegment(orgId)}`;
  return {
    async invite(orgId: string, email: string): Promise<string> {
      const { data } = await requester.post<{ id: string }>(`${org(orgId)}/invites`, {
        body: { email },
      });
      return data.id;
    },
    async resendInvite(orgId: string, inviteId: string): Promise<void> {
      await requester.post(`${org(orgId)}/invites/${pathSegment(inviteId)}/resend`);
    },
    async cancelInvite(orgId: string, inviteId: string): Promise<void> {
      await requester.delete(`${org(orgId)}/invites/${pathSegment(inviteId)}`);
    },
    async removeMember(orgId: string, userId: string): Promise<void> {
      await requester.patch(`${org(orgId)}/members/${pathSegment(userId)}`, {
        body: { status: "removed" },
      });
    },
    async changeRole(orgId: string, userId: string, role: "member" | "admin"): Promise<void> {
      await requester.patch(`${org(orgId)}/members/${pathSegment(userId)}`, { body: { role } });
    },
  };
}

export const organizationService = createOrganizationService();
