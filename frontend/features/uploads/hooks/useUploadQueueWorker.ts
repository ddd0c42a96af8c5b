import { isDesktopShell } from "@shell";
import { useEffect } from "react";
import { startWorker, stopWorker } from "../api/upload-queue-worker";

/**
 * Runs the upload worker for the signed-in user while the component is mounted. Signed out,
 * it stops: the recordings wait on this computer for their owner.
 */
export function useUploadQueueWorker(userId: string | null | undefined): void {
  useEffect(() => {
    if (!isDesktopShell() || !userId) return;
    void startWorker({ userId });
    return () => stopWorker();
  }, [userId]);
}
