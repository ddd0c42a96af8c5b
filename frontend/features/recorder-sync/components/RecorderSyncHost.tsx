import { useCallback } from "react";
import { useDeviceSync } from "../hooks/useDeviceSync";
import { DriveSetupGuide } from "./DriveSetupGuide";
import { DriveSyncProgressToast } from "./DriveSyncProgressToast";
import { MurvelDriveSyncSheet } from "./MurvelDriveSyncSheet";

export type RecorderSyncSurface = "sheet" | "guide" | null;

export interface RecorderSyncHostProps {
  /** Which of the two shows; the page that opens them owns this. */
  open: RecorderSyncSurface;
  onOpenChange(open: RecorderSyncSurface): void;
  onSyncComplete(): void;
}

/**
 * The main page's recorder sync: the sheet when a recorder is connected, the guide otherwise.
 * The guide's end asks for the recorder's folder and then opens the sheet; the sheet closes
 * itself, with a message, when the recorder goes away.
 */
export function RecorderSyncHost({ open, onOpenChange, onSyncComplete }: RecorderSyncHostProps) {
  const { requestDirectoryAccess } = useDeviceSync();
  const close = useCallback(() => onOpenChange(null), [onOpenChange]);
  return (
    <>
      <MurvelDriveSyncSheet
        isOpen={open === "sheet"}
        onClose={close}
        onSyncComplete={onSyncComplete}
      />
      <DriveSetupGuide
        isOpen={open === "guide"}
        onClose={close}
        onComplete={() =>
          void requestDirectoryAccess()
            .then(() => onOpenChange("sheet"))
            .catch((error: unknown) => console.error("Failed to request directory access:", error))
        }
      />
      <DriveSyncProgressToast />
    </>
  );
}
