import { CheckSquare, Home, MessageCircle, Settings } from "lucide-react";
import { Link, useNavigate } from "react-router";
import { classNames as cn } from "../../../shared/lib/class-names";
import { type MainView, VIEW_PATHS } from "../lib/main-view";

const ENTRIES: { view: MainView; label: string; icon: typeof Home }[] = [
  { view: "home", label: "Home", icon: Home },
  { view: "ask", label: "Ask Murvel", icon: MessageCircle },
  { view: "tasks", label: "Actions", icon: CheckSquare },
];

export interface MainSidebarProps {
  view: MainView;
  collapsed: boolean;
  displayName: string | null | undefined;
  photoUrl: string | null | undefined;
}

/** The views' links and, at the bottom, the signed-in user with the way to settings. */
export function MainSidebar({ view, collapsed, displayName, photoUrl }: MainSidebarProps) {
  const navigate = useNavigate();
  return (
    <nav
      aria-label="Main"
      aria-hidden={collapsed}
      className={cn(
        "flex shrink-0 flex-col justify-between overflow-hidden border-r border-neutral-100 bg-neutral-50 transition-all duration-300",
        collapsed ? "w-0 opacity-0" : "w-[200px] opacity-100",
      )}
    >
      <ul className="flex flex-col gap-1 p-3">
        {ENTRIES.map(({ view: target, label, icon: Icon }) => (
          <li key={target}>
            <Link
              to={VIEW_PATHS[target]}
              aria-current={view === target ? "page" : undefined}
              tabIndex={collapsed ? -1 : undefined}
              className={cn(
                "flex items-center gap-2 rounded-lg px-3 py-2 text-sm text-neutral-700 hover:bg-neutral-100",
                view === target && "bg-white font-medium text-neutral-950 shadow-sm",
              )}
            >
              <Icon className="size-4" aria-hidden />
              {label}
            </Link>
          </li>
        ))}
      </ul>
      <div className="flex items-center gap-2 border-t border-neutral-100 p-3">
        {photoUrl ? (
          <img src={photoUrl} alt="" referrerPolicy="no-referrer" className="size-7 rounded-full" />
        ) : (
          <span className="flex size-7 items-center justify-center rounded-full bg-neutral-200 text-xs font-semibold text-neutral-700">
            {displayName?.charAt(0).toUpperCase() || "?"}
          </span>
        )}
        <span className="flex-1 truncate text-sm text-neutral-800">{displayName || "Account"}</span>
        <button
          type="button"
          aria-label="Settings"
          tabIndex={collapsed ? -1 : undefined}
          className="rounded-md p-1 text-neutral-500 hover:bg-neutral-100"
          onClick={() => void navigate(VIEW_PATHS.settings)}
        >
          <Settings className="size-4" aria-hidden />
        </button>
      </div>
    </nav>
  );
}
