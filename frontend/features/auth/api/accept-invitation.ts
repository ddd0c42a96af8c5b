import { networkRequester } from "../../../shared/api/requester";

export async function acceptInvitation(token: string): Promise<void> {
  await networkRequester.post("/api/v1/organization/invites/accept", { body: { token } });
}
