import { writeText } from "@shell";
import { useCallback, useEffect, useRef, useState } from "react";
import { toastError, toastSuccess } from "../../../shared/lib/toasts";
import {
  createShareLink,
  getShareStatus,
  revokeShareLink,
  shareErrorText,
  type ShareExpiry,
  type ShareStatus,
} from "../api/share-link";

const COPIED_MS = 2_000;

interface Opening {
  /** Answers that belong to an earlier opening carry another id and are dropped. */
  id: number;
  statusAsked: boolean;
  autoMade: boolean;
  posting: boolean;
  /** The newest expiry chosen while a link was being made, sent once that ends. */
  queued: ShareExpiry | null;
}

const fresh = (id: number): Opening => ({
  id,
  statusAsked: false,
  autoMade: false,
  posting: false,
  queued: null,
});

export interface ShareLinkOptions {
  recordingId: string;
  open: boolean;
  onClose: () => void;
  onRevoked?: () => void;
}

/**
 * The share dialog's work. Each opening asks for the status once and then makes one link; a
 * new expiry waits for the running request, so the link shown always carries the label shown.
 */
export function useShareLink({ recordingId, open, onClose, onRevoked }: ShareLinkOptions) {
  const [expiry, setExpiry] = useState<ShareExpiry>("never");
  const [status, setStatus] = useState<ShareStatus | null>(null);
  const [link, setLink] = useState("");
  const [statusLoaded, setStatusLoaded] = useState(false);
  const [generating, setGenerating] = useState(false);
  const [copied, setCopied] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [revoking, setRevoking] = useState(false);
  const [confirming, setConfirming] = useState(false);
  const opening = useRef<Opening>(fresh(0));

  // Every change of `open` starts the dialog over: closed, it forgets; opened, it asks again.
  const [seenOpen, setSeenOpen] = useState(open);
  if (seenOpen !== open) {
    setSeenOpen(open);
    setLink("");
    setCopied(false);
    setError(null);
    setStatus(null);
    setConfirming(false);
    setStatusLoaded(false);
    setGenerating(false);
    setRevoking(false);
  }

  const makeLink = useCallback(
    async (first: ShareExpiry) => {
      const current = opening.current;
      if (current.posting) {
        current.queued = first;
        return;
      }
      current.posting = true;
      setGenerating(true);
      let choice: ShareExpiry | null = first;
      while (choice !== null) {
        let made: Awaited<ReturnType<typeof createShareLink>> = null;
        let failure = "Failed to generate share link";
        try {
          made = await createShareLink(recordingId, choice);
        } catch (caught) {
          failure = shareErrorText(caught, failure);
        }
        if (opening.current !== current) return;
        const next: ShareExpiry | null = current.queued;
        current.queued = null;
        if (!made) {
          setError(failure);
          toastError(failure);
          break;
        }
        setLink(made.shareLink);
        setStatus({ isShared: true, shareExpiresAt: made.expiresAt, isExpired: false });
        setError(null);
        choice = next !== choice ? next : null;
      }
      current.posting = false;
      setGenerating(false);
    },
    [recordingId],
  );

  useEffect(() => {
    if (!open) {
      if (opening.current.statusAsked) opening.current = fresh(opening.current.id + 1);
      return;
    }
    const current = opening.current;
    if (current.statusAsked) return;
    current.statusAsked = true;
    getShareStatus(recordingId)
      .then((answer) => {
        if (opening.current === current) setStatus(answer);
      })
      .catch((caught: unknown) => {
        if (opening.current !== current) return;
        const text = shareErrorText(caught, "Failed to fetch share status");
        setError(text);
        toastError(text);
      })
      .finally(() => {
        if (opening.current === current) setStatusLoaded(true);
      });
  }, [open, recordingId]);

  useEffect(() => {
    const current = opening.current;
    if (!open || !statusLoaded || link !== "" || current.autoMade) return;
    current.autoMade = true;
    void makeLink(expiry);
  }, [open, statusLoaded, link, expiry, makeLink]);

  const chooseExpiry = (choice: ShareExpiry) => {
    setExpiry(choice);
    if (link !== "" || opening.current.posting) void makeLink(choice);
  };

  const copyTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(copyTimer.current), []);
  const copyLink = async () => {
    try {
      await writeText(link);
    } catch {
      toastError("Failed to copy link to clipboard");
      return;
    }
    setCopied(true);
    toastSuccess("Link copied to clipboard");
    clearTimeout(copyTimer.current);
    copyTimer.current = setTimeout(() => setCopied(false), COPIED_MS);
  };

  const revoke = async () => {
    const current = opening.current;
    setRevoking(true);
    try {
      await revokeShareLink(recordingId);
    } catch (caught) {
      if (opening.current === current) setRevoking(false);
      toastError(shareErrorText(caught, "Failed to revoke share link"));
      return;
    }
    toastSuccess("Share link revoked");
    onRevoked?.();
    if (opening.current !== current) return;
    setRevoking(false);
    setLink("");
    setStatus(null);
    setConfirming(false);
    onClose();
  };

  return {
    expiry,
    chooseExpiry,
    status,
    link,
    busy: open && (!statusLoaded || generating),
    generating,
    copied,
    error,
    revoking,
    confirming,
    setConfirming,
    copyLink,
    revoke,
  };
}
