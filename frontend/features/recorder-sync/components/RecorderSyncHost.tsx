import { useCallback, useEffect, useState } from "react";
import { WINDOW_EVENTS } from "../../chrome";
import { useDeviceSync } from "../hooks/useDeviceSync";
import { DriveSetupGuide } from "./DriveSetupGuide";
import { DriveSyncProgressToast } from "./DriveSyncProgressToast";
import { MurvelDriveSyncSheet } from "./MurvelDriveSyncSheet";

/**
 * The main page's recorder sync: the title bar's Sync opens the sheet when a recorder is
 * connected and the guide otherwise; a finished sync has the library reload. The sheet
 * closes itself, with a message, when the recorder goes away.
 */
export function RecorderSyncHost() {
  const { isConnected, requestDirectoryAccess } = useDeviceSync();
  const [sheetOpen, setSheetOpen] = useState(false);
  const [guideOpen, setGuideOpen] = useState(false);

  useEffect(() => {
    const open = () => (isConnected ? setSheetOpen(true) : setGuideOpen(true));
    window.addEventListener(WINDOW_EVENTS.openRecorderSync, open);
    return () => window.removeEventListener(WINDOW_EVENTS.openRecorderSync, open);
  }, [isConnected]);

  const closeSheet = useCallback(() => setSheetOpen(false), []);
  const closeGuide = useCallback(() => setGuideOpen(false), []);

  return (
    <>
      <MurvelDriveSyncSheet
        isOpen={sheetOpen}
        onClose={closeSheet}
        onSyncComplete={() => window.dispatchEvent(new Event("upload-complete"))}
      />
      <DriveSetupGuide
        isOpen={guideOpen}
        onClose={closeGuide}
        onComplete={() => void requestDirectoryAccess().then(() => setSheetOpen(true))}
      />
      <DriveSyncProgressToast />
    </>
  );
}
