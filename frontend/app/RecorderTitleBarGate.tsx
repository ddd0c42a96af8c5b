import { TitleBarGate } from "../features/chrome";
import { FilterPopover } from "../features/library";
import { useDeviceSync } from "../features/recorder-sync";
import { InputDevicePicker, useRecordingOptional } from "../features/recording";

/** The title bar, told whether the recorder is connected and, where there is one, the recording. */
export function RecorderTitleBarGate() {
  const { connectionState } = useDeviceSync();
  const recording = useRecordingOptional();
  return (
    <TitleBarGate
      recorderConnection={connectionState}
      renderFilterPopover={(props) => <FilterPopover {...props} />}
      recording={
        recording
          ? {
              status:
                recording.status === "recording" || recording.status === "paused"
                  ? recording.status
                  : "idle",
              pause: recording.pauseRecording,
              resume: recording.resumeRecording,
              stopAndUpload: (userId) => void recording.stopAndUpload(userId),
              microphonePicker: <InputDevicePicker />,
            }
          : undefined
      }
    />
  );
}
