import { AudioLines, Upload } from "lucide-react";
import { useState } from "react";
import { PendingRecordingsList } from "../../pending-recordings";
import { FileDropOverlay, ImportAudioDialog, usePageFileImport } from "../../uploads";
import { useStartupPermissionChecks } from "../../permissions";
import { useAccountProfile, useAuth } from "../../auth";
import { UpdateDialog } from "../../updates";
import { RecorderSyncHost } from "../../recorder-sync";

/** The signed-in landing page. */
export function HomePage() {
  const { user } = useAuth();
  const { userProfile } = useAccountProfile();
  useStartupPermissionChecks();
  const name = userProfile?.displayName ?? user?.displayName ?? user?.email ?? "";
  const [importOpen, setImportOpen] = useState(false);
  const { isDraggingFiles } = usePageFileImport();
  return (
    <main className="flex flex-1 flex-col items-center justify-center gap-4 px-6 text-center">
      <div className="flex size-14 items-center justify-center rounded-2xl bg-neutral-100">
        <AudioLines className="size-7 text-neutral-700" aria-hidden />
      </div>
      <h1 className="font-serif text-4xl text-neutral-950">Welcome{name ? `, ${name}` : ""}</h1>
      <p className="max-w-sm text-neutral-600">Your recordings will appear here.</p>
      <button
        type="button"
        onClick={() => setImportOpen(true)}
        className="flex items-center gap-2 rounded-lg border border-neutral-200 px-4 py-2 text-sm font-medium text-neutral-800 hover:bg-neutral-50"
      >
        <Upload className="size-4" aria-hidden />
        Import
      </button>
      <div className="w-full max-w-xl text-left">
        <PendingRecordingsList />
      </div>
      <ImportAudioDialog isOpen={importOpen} onClose={() => setImportOpen(false)} />
      <FileDropOverlay isDragging={isDraggingFiles} />
      <UpdateDialog />
      <RecorderSyncHost />
    </main>
  );
}
