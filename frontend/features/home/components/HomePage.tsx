import { AudioLines } from "lucide-react";
import { usePermissions, useStartupPermissionChecks } from "../../permissions";
import { RecordingPanel, RecordingPill, useRecordingOptional } from "../../recording";
import { useAccountProfile, useAuth } from "../../auth";
import { UpdateDialog } from "../../updates";
import { RecorderSyncHost } from "../../recorder-sync";

/** The signed-in landing page. */
export function HomePage() {
  const { user } = useAuth();
  const { userProfile } = useAccountProfile();
  useStartupPermissionChecks();
  const recording = useRecordingOptional();
  const microphoneGranted = usePermissions().permissions.microphone.status === "granted";
  const name = userProfile?.displayName ?? user?.displayName ?? user?.email ?? "";
  return (
    <main className="flex flex-1 flex-col items-center justify-center gap-4 px-6 text-center">
      <div className="flex size-14 items-center justify-center rounded-2xl bg-neutral-100">
        <AudioLines className="size-7 text-neutral-700" aria-hidden />
      </div>
      <h1 className="font-serif text-4xl text-neutral-950">Welcome{name ? `, ${name}` : ""}</h1>
      <p className="max-w-sm text-neutral-600">Your recordings will appear here.</p>
      <UpdateDialog />
      <RecorderSyncHost />
      {recording && (
        <>
          <RecordingPanel userId={user?.uid} disabled={!microphoneGranted} />
          <RecordingPill userId={user?.uid} />
        </>
      )}
    </main>
  );
}
