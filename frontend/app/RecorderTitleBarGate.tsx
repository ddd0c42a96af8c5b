import { TitleBarGate } from "../features/chrome";
import { useDeviceSync } from "../features/recorder-sync";

/** The title bar, told whether the recorder is connected. */
export function RecorderTitleBarGate() {
  const { connectionState } = useDeviceSync();
  return <TitleBarGate recorderConnection={connectionState} />;
}
