import { takeInvitationFromAddress } from "./invitation-address";
import { storePendingInvitation } from "./pending-invitation";

/** Before anything renders: an invitation in the first address must survive the redirects. */
export function captureInvitationAtLoad(): void {
  const token = takeInvitationFromAddress();
  if (!token) return;
  console.info("[Invite] EARLY CAPTURE: Found invite token in initial URL, saving to localStorage");
  storePendingInvitation(token);
}
