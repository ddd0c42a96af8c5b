import { isDesktopShell } from "@shell";
import type { ReactNode } from "react";
import { RECORDING_TEST_HOOK, speechToTextKeys } from "../config";
import { RecordingProvider } from "./RecordingProvider";
import { RecordingTestHook } from "./RecordingTestHook";

const keys = speechToTextKeys();

/** The recording provider where recordings can be made: in the desktop shell only. */
export function DesktopRecording({ children }: { children: ReactNode }) {
  if (!isDesktopShell()) return <>{children}</>;
  return (
    <RecordingProvider apiKeys={keys}>
      {RECORDING_TEST_HOOK && <RecordingTestHook />}
      {children}
    </RecordingProvider>
  );
}
