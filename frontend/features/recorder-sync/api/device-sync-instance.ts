import { isDesktopShell } from "@shell";
import { networkRequester } from "../../../shared/api/requester";
import { uploadFileToUrl } from "../../uploads";
import { DeviceSyncService } from "./device-sync-service";

/** The one service of the page, initialised by the device sync provider. */
export const deviceSyncService = new DeviceSyncService({
  requester: networkRequester,
  uploadFromPath: uploadFileToUrl,
  desktop: isDesktopShell,
  now: () => new Date(),
});
