import { AlertCircle, Check, ChevronDown, Copy, Loader2 } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { ModalFrame } from "../../../shared/components/ModalFrame";
import { SHARE_EXPIRY_OPTIONS } from "../api/share-link";
import { useShareLink } from "../hooks/useShareLink";

export interface ShareDialogProps {
  recordingId: string;
  recordingTitle?: string | null;
  isOpen: boolean;
  onClose: () => void;
  /** Run after the link was revoked, before the dialog closes. */
  onRevoked?: () => void;
}

function ExpiryMenu({
  value,
  onChoose,
}: {
  value: string;
  onChoose: (value: (typeof SHARE_EXPIRY_OPTIONS)[number]["value"]) => void;
}) {
  const [open, setOpen] = useState(false);
  const box = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (!open) return;
    const onPress = (event: MouseEvent) => {
      if (!box.current?.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener("mousedown", onPress);
    return () => document.removeEventListener("mousedown", onPress);
  }, [open]);
  const label = SHARE_EXPIRY_OPTIONS.find((o) => o.value === value)?.label ?? value;
  return (
    <div ref={box} className="relative">
      <button
        type="button"
        aria-haspopup="menu"
        aria-expanded={open}
        onClick={() => setOpen(!open)}
        className="inline-flex items-center gap-1 rounded-full border border-neutral-200 px-3 py-1.5 text-sm text-neutral-800 hover:bg-neutral-50"
      >
        {label} <ChevronDown size={14} aria-hidden />
      </button>
      {open && (
        <div
          role="menu"
          className="absolute right-0 z-10 mt-1 w-40 rounded-xl border border-neutral-200 bg-white py-1 shadow-lg"
        >
          {SHARE_EXPIRY_OPTIONS.map((option) => (
            <button
              key={option.value}
              type="button"
              role="menuitemradio"
              aria-checked={option.value === value}
              onClick={() => {
                setOpen(false);
                onChoose(option.value);
              }}
              className="flex w-full items-center justify-between px-3 py-1.5 text-left text-sm hover:bg-neutral-50"
            >
              {option.label}
              {option.value === value && <Check size={14} aria-hidden />}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}

/** Makes, shows, copies and revokes the public link of one recording. */
export function ShareDialog({
  recordingId,
  recordingTitle,
  isOpen,
  onClose,
  onRevoked,
}: ShareDialogProps) {
  const share = useShareLink({ recordingId, open: isOpen, onClose, onRevoked });
  if (!isOpen) return null;
  const shared = share.link !== "" || share.status?.isShared === true;
  return (
    <ModalFrame title="Share" onClose={onClose} testId="share-dialog">
      <div className="flex flex-col gap-4">
        <p className="truncate text-sm text-neutral-600">
          {recordingTitle?.trim() || "Untitled Recording"}
        </p>
        {share.busy ? (
          <p className="flex items-center gap-2 py-2 text-sm text-neutral-500">
            <Loader2 size={16} className="animate-spin" aria-hidden /> Generating link...
          </p>
        ) : share.link !== "" ? (
          <div className="flex items-center gap-2">
            <input
              readOnly
              aria-label="Share link"
              value={share.link}
              onFocus={(event) => event.currentTarget.select()}
              className="min-w-0 flex-1 rounded-xl border border-neutral-200 bg-neutral-50 px-3 py-2 text-sm text-neutral-800"
            />
            <button
              type="button"
              onClick={() => void share.copyLink()}
              className="inline-flex shrink-0 items-center gap-1 rounded-xl bg-neutral-900 px-3 py-2 text-sm font-medium text-white"
            >
              {share.copied ? <Check size={14} aria-hidden /> : <Copy size={14} aria-hidden />}
              {share.copied ? "Copied!" : "Copy Link"}
            </button>
          </div>
        ) : share.error ? (
          <div
            role="alert"
            className="flex items-center gap-2 rounded-xl bg-red-50 px-3 py-2 text-sm text-red-700"
          >
            <AlertCircle size={16} aria-hidden /> {share.error}
          </div>
        ) : null}
        <div className="flex items-center justify-between gap-3">
          <div>
            <p className="text-sm font-medium text-neutral-900">Access duration</p>
            <p className="text-xs text-neutral-500">Anyone can view this link</p>
          </div>
          <ExpiryMenu value={share.expiry} onChoose={share.chooseExpiry} />
        </div>
        {shared &&
          (share.confirming ? (
            <div className="flex flex-col gap-3 rounded-xl border border-red-100 bg-red-50 p-3">
              <p className="text-sm text-red-800">
                Are you sure you want to revoke this share link? Anyone with the link will no longer
                be able to access this conversation.
              </p>
              <div className="flex gap-2">
                <button
                  type="button"
                  disabled={share.revoking || share.generating}
                  onClick={() => void share.revoke()}
                  className="inline-flex items-center gap-1 rounded-full bg-red-600 px-4 py-1.5 text-sm font-medium text-white disabled:opacity-60"
                >
                  {share.revoking && <Loader2 size={14} className="animate-spin" aria-hidden />}
                  {share.revoking ? "Revoking..." : "Confirm"}
                </button>
                <button
                  type="button"
                  disabled={share.revoking}
                  onClick={() => share.setConfirming(false)}
                  className="rounded-full border border-neutral-200 bg-white px-4 py-1.5 text-sm disabled:opacity-60"
                >
                  Cancel
                </button>
              </div>
            </div>
          ) : (
            <button
              type="button"
              // A link still being made would outlive the revoke: wait for it.
              disabled={share.generating}
              onClick={() => share.setConfirming(true)}
              className="self-start rounded-full border border-red-200 px-4 py-1.5 text-sm font-medium text-red-700 hover:bg-red-50 disabled:opacity-60"
            >
              Stop Sharing
            </button>
          ))}
      </div>
    </ModalFrame>
  );
}
