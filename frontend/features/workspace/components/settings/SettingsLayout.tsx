import {
  Trash2,
  Code2,
  LifeBuoy,
  LogOut,
  Puzzle,
  SlidersVertical,
  Sparkles,
  User,
  Users,
  type LucideIcon,
} from "lucide-react";
import type { ReactNode } from "react";
import { classNames } from "../../../../shared/lib/class-names";
import type { SettingsTab, SettingsTabId } from "../../lib/settings-sections";

const TAB_ICONS: Record<SettingsTabId, LucideIcon> = {
  overview: SlidersVertical,
  organization: Users,
  summary: Sparkles,
  speakers: User,
  trash: Trash2,
  integrations: Puzzle,
  support: LifeBuoy,
  developers: Code2,
};

export interface SettingsLayoutProps {
  tabs: SettingsTab[];
  activeTab: SettingsTabId | null;
  onNavigate(route: string): void;
  onLogout?: () => void;
  children: ReactNode;
}

/** The "Admin" column of settings tabs beside the chosen settings page. */
export function SettingsLayout({
  tabs,
  activeTab,
  onNavigate,
  onLogout,
  children,
}: SettingsLayoutProps) {
  return (
    <div className="flex min-h-full">
      <nav
        aria-label="Settings"
        className="flex w-52 shrink-0 flex-col gap-1 border-r border-neutral-200 p-4"
      >
        <h2 className="mb-2 px-2 text-xs font-semibold uppercase tracking-wide text-neutral-500">
          Admin
        </h2>
        {tabs
          .filter((tab) => tab.visible !== false)
          .map((tab) => {
            const Icon = TAB_ICONS[tab.id];
            const active = tab.id === activeTab;
            return (
              <button
                key={tab.id}
                type="button"
                aria-current={active ? "page" : undefined}
                onClick={() => onNavigate(tab.route)}
                className={classNames(
                  "flex items-center gap-2 rounded-lg px-2 py-1.5 text-left text-sm",
                  active ? "bg-neutral-900 text-white" : "text-neutral-700 hover:bg-neutral-100",
                )}
              >
                <Icon className="h-4 w-4" aria-hidden />
                {tab.label}
              </button>
            );
          })}
        {onLogout && (
          <button
            type="button"
            onClick={onLogout}
            className="mt-auto flex items-center gap-2 rounded-lg px-2 py-1.5 text-left text-sm text-red-600 hover:bg-red-50"
          >
            <LogOut className="h-4 w-4" aria-hidden />
            Log Out
          </button>
        )}
      </nav>
      <div className="min-w-0 flex-1">{children}</div>
    </div>
  );
}
