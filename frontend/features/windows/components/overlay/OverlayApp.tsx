import { emitTo, getCurrentWindow, invoke, listen } from "@shell";
import { useCallback, useEffect, useLayoutEffect, useRef, useState } from "react";
import type { RecordingStateUpdate } from "../../../recording";
import { OverlayControlBar } from "./OverlayControlBar";
import { OverlayTranscriptPanel } from "./OverlayTranscriptPanel";

const TAG = "[OverlayApp]";
const INITIAL: RecordingStateUpdate = { status: "recording", duration: 0, segments: [] };
const toMain = (event: string) => emitTo("main", event, {});

/** The floating overlay's page: knows the recording only through the main window's pushes. */
export function OverlayApp() {
  const [update, setUpdate] = useState(INITIAL);
  const [ready, setReady] = useState(false);
  const [transcriptVisible, setTranscriptVisible] = useState(false);
  const firstHandled = useRef(false);
  const latest = useRef(update);
  useLayoutEffect(() => {
    latest.current = update;
  });

  useEffect(() => {
    let active = true;
    let stop: (() => void) | undefined;
    listen<RecordingStateUpdate>("recording-state-update", ({ payload }) => {
      setUpdate(payload);
      if (firstHandled.current) return;
      firstHandled.current = true;
      setReady(true);
      console.info(`${TAG} Windows/Linux detected - overlay always interactive`);
      void invoke("set_overlay_ignore_cursor", { ignore: false }).catch(() => undefined);
      invoke("show_overlay_window")
        .then(() => toMain("overlay-shown"))
        .catch(() => undefined);
    })
      .then((unlisten) => (active ? (stop = unlisten) : unlisten()))
      .catch(() => undefined);
    // The provider answers with the state at once; a push that comes before the listener is
    // made good by the next one.
    void toMain("overlay-ready").catch(() => undefined);
    console.info(`${TAG} Skipping cursor tracking on Windows/Linux`);
    return () => {
      active = false;
      stop?.();
    };
  }, []);

  const drag = useCallback(
    () =>
      void getCurrentWindow()
        .startDragging()
        .catch(() => undefined),
    [],
  );

  if (!ready) return null;
  const paused = update.status === "paused";
  return (
    <div className="flex w-[561px] flex-col items-center gap-2">
      <OverlayControlBar
        paused={paused}
        transcriptVisible={transcriptVisible}
        onOpenApp={() => void invoke("focus_main_window").catch(() => undefined)}
        onPauseResume={() =>
          void toMain(
            latest.current.status === "paused"
              ? "overlay-resume-recording"
              : "overlay-pause-recording",
          ).catch(() => undefined)
        }
        onStop={() =>
          void toMain("overlay-stop-recording")
            .catch(() => undefined)
            .then(() => invoke("close_overlay_window"))
            .catch(() => undefined)
        }
        onToggleTranscript={() => setTranscriptVisible((visible) => !visible)}
        onDragStart={drag}
      />
      <OverlayTranscriptPanel
        visible={transcriptVisible}
        segments={update.segments}
        onHide={() => setTranscriptVisible(false)}
        onDragStart={drag}
      />
    </div>
  );
}
