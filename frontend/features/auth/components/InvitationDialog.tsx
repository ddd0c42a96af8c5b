import { Users } from "lucide-react";
import { ModalFrame } from "../../../shared/components/ModalFrame";
import { PillButton } from "../../../shared/components/PillButton";

interface InvitationDialogProps {
  accepting: boolean;
  onJoin(): void;
  onDecline(): void;
}

/**
 * Asks before joining: an invitation link can reach the app from anywhere. The backend names
 * no organisation before the token is accepted, so the dialog cannot name it. Only its two
 * buttons answer it: a stray Escape or click beside it decides nothing.
 */
export function InvitationDialog({ accepting, onJoin, onDecline }: InvitationDialogProps) {
  return (
    <ModalFrame
      title="Join a team?"
      panelClassName="max-w-sm"
      headerStart={
        <div className="flex size-9 shrink-0 items-center justify-center rounded-full bg-neutral-100">
          <Users className="size-5 text-neutral-700" aria-hidden />
        </div>
      }
    >
      <p className="text-sm leading-relaxed text-neutral-600">
        You were invited to join a team on Murvel. Join only if you expected this invitation.
      </p>
      <div className="mt-6 flex gap-3">
        <PillButton variant="secondary" fullWidth disabled={accepting} onClick={onDecline}>
          Not now
        </PillButton>
        <PillButton fullWidth loading={accepting} onClick={onJoin}>
          Join team
        </PillButton>
      </div>
    </ModalFrame>
  );
}
