import { AudioLines } from "lucide-react";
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
  return (
    <main className="flex flex-1 flex-col items-center justify-center gap-4 px-6 text-center">
      <div className="flex size-14 items-center justify-center rounded-2xl bg-neutral-100">
        <AudioLines className="size-7 text-neutral-700" aria-hidden />
      </div>
      <h1 className="font-serif text-4xl text-neutral-950">Welcome{name ? `, ${name}` : ""}</h1>
      <p className="max-w-sm text-neutral-600">Your recordings will appear here.</p>
      <UpdateDialog />
      <RecorderSyncHost />
    </main>
  );
}
