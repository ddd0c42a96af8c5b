import {
  CheckSquare,
  Home,
  MessageCircle,
  MessageSquareHeart,
  Settings,
  Users,
} from "lucide-react";
import { Link, useLocation } from "react-router";
import { EXTERNAL_LINKS } from "../../../../shared/config";
import { classNames as cn } from "../../../../shared/lib/class-names";
import { openExternalUrl } from "../../../../shared/lib/open-external-url";
import { useSidebar } from "../../../chrome";
import { useOptionalDeviceSync } from "../../../recorder-sync";
import { isRailEntryActive, RAIL_ENTRIES, type RailPath } from "../../lib/rail-entries";

const ICONS: Record<RailPath, typeof Home> = {
  "/app": Home,
  "/app/ask": MessageCircle,
  "/app/tasks": CheckSquare,
  "/app/settings": Settings,
};

const ROW =
  "flex items-center gap-2 rounded-lg px-3 py-2 text-sm text-neutral-700 hover:bg-neutral-100";

/** The column left of a recording: the main page's views, outside links, the recorder's state. */
export function RecordingNavRail() {
  const { pathname } = useLocation();
  const { isCollapsed } = useSidebar();
  const connected = useOptionalDeviceSync()?.isConnected === true;
  const tabIndex = isCollapsed ? -1 : undefined;
  return (
    <nav
      aria-label="Main"
      aria-hidden={isCollapsed}
      data-testid="recording-nav-rail"
      className={cn(
        "flex shrink-0 flex-col justify-between overflow-hidden border-r border-neutral-100 bg-neutral-50 transition-all duration-300",
        isCollapsed ? "w-0 opacity-0" : "w-[200px] opacity-100",
      )}
    >
      <div className="flex flex-col gap-1 p-3">
        <ul className="flex flex-col gap-1">
          {RAIL_ENTRIES.map(({ label, path }) => {
            const Icon = ICONS[path];
            const active = isRailEntryActive(pathname, path);
            return (
              <li key={path}>
                <Link
                  to={path}
                  aria-current={active ? "page" : undefined}
                  tabIndex={tabIndex}
                  className={cn(ROW, active && "bg-white font-medium text-neutral-950 shadow-sm")}
                >
                  <Icon className="size-4" aria-hidden />
                  {label}
                </Link>
              </li>
            );
          })}
        </ul>
        <div className="mt-3 flex flex-col gap-1 border-t border-neutral-100 pt-3">
          <button
            type="button"
            tabIndex={tabIndex}
            className={ROW}
            onClick={() => void openExternalUrl(EXTERNAL_LINKS.feedback)}
          >
            <MessageSquareHeart className="size-4" aria-hidden />
            Feedback
          </button>
          <button
            type="button"
            tabIndex={tabIndex}
            className={ROW}
            onClick={() => void openExternalUrl(EXTERNAL_LINKS.slackCommunity)}
          >
            <Users className="size-4" aria-hidden />
            Slack Community
          </button>
        </div>
      </div>
      <div
        className="flex items-center gap-2 border-t border-neutral-100 p-3 text-xs text-neutral-600"
        data-testid="recorder-state"
        data-connected={connected}
      >
        <img
          src={connected ? "/murvel-connected.png" : "/murvel-disconnected.png"}
          alt=""
          className="size-8 object-contain"
        />
        {connected ? "Murvel Connected" : "Murvel Disconnected"}
      </div>
    </nav>
  );
}
