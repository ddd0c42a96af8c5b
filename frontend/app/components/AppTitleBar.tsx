import { LogOut } from "lucide-react";
import { useAuth } from "../hooks/useAuth";

/** The app's top bar: the product's name and the account, with sign-out. */
export function AppTitleBar() {
  const { user, signOut } = useAuth();
  return (
    <header className="flex h-12 shrink-0 items-center justify-between border-b border-neutral-200/80 bg-white/80 px-5 backdrop-blur">
      <span className="font-serif text-xl text-neutral-950">Murvel</span>
      {user && (
        <div className="flex items-center gap-3 text-sm text-neutral-600">
          <span>{user.email ?? user.displayName}</span>
          <button
            type="button"
            onClick={() => void signOut().catch(() => undefined)}
            className="inline-flex items-center gap-1.5 rounded-full px-3 py-1.5 font-medium text-neutral-800 hover:bg-neutral-100"
          >
            <LogOut className="size-4" aria-hidden />
            Sign out
          </button>
        </div>
      )}
    </header>
  );
}
