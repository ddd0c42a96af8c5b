import { Share2 } from "lucide-react";
import { useState } from "react";
import { ShareDialog } from "./ShareDialog";

export interface ShareButtonProps {
  recordingId: string;
  recordingTitle?: string | null;
  onRevoked?: () => void;
  className?: string;
}

/** "Share" and the dialog behind it, for a place that shows one recording. */
export function ShareButton({
  recordingId,
  recordingTitle,
  onRevoked,
  className,
}: ShareButtonProps) {
  const [open, setOpen] = useState(false);
  return (
    <>
      <button
        type="button"
        onClick={() => setOpen(true)}
        className={
          className ??
          "inline-flex items-center gap-1 rounded-full border border-neutral-200 px-3 py-1 text-xs font-medium text-neutral-700 hover:bg-neutral-50"
        }
      >
        <Share2 size={12} aria-hidden /> Share
      </button>
      <ShareDialog
        recordingId={recordingId}
        recordingTitle={recordingTitle}
        isOpen={open}
        onClose={() => setOpen(false)}
        onRevoked={onRevoked}
      />
    </>
  );
}
