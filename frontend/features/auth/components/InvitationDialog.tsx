import { Users } from "lucide-react";
import { PillButton } from "../../../shared/components/PillButton";

interface InvitationDialogProps {
  accepting: boolean;
  onJoin(): void;
  onDecline(): void;
}

/**
 * Asks before joining: an invitation link can reach the app from anywhere. The backend names
 * no organisation before the token is accepted, so the dialog cannot name it.
 */
export function InvitationDialog({ accepting, onJoin, onDecline }: InvitationDialogProps) {
  return (
    <div className="fixed inset-0 z-50 flex items-center justify-center bg-black/40 p-6">
      <div
        role="dialog"
        aria-modal="true"
        aria-labelledby="invitation-title"
        className="w-full max-w-sm rounded-3xl bg-white p-7 text-center shadow-2xl"
      >
        <div className="mx-auto mb-4 flex size-12 items-center justify-center rounded-full bg-neutral-100">
          <Users className="size-6 text-neutral-700" aria-hidden />
        </div>
        <h2 id="invitation-title" className="font-serif text-2xl text-neutral-900">
          Join a team?
        </h2>
        <p className="mt-2 text-sm leading-relaxed text-neutral-600">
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
      </div>
    </div>
  );
}
