import { isDesktopShell } from "@shell";
import { ChevronLeft, ChevronRight, LogOut, PanelLeftClose, PanelLeftOpen } from "lucide-react";
import type { ReactNode } from "react";
import { useLocation, useNavigate } from "react-router";
import { useAuth } from "../../auth";
import { classNames } from "../../../shared/lib/class-names";
import { useRecordingStatus } from "../../../shared/recording-status";
import { useAskPanelWidth } from "../hooks/useAskPanelWidth";
import { useHistoryButtons } from "../hooks/useHistoryButtons";
import { useSidebar } from "../hooks/useSidebar";
import { useTitleBarControlsContext } from "../hooks/useTitleBarControls";
import { useFullscreen, useWindowFrameControls } from "../hooks/useWindowFrameControls";
import { showsWindowControls, sidebarZoneWidth } from "../lib/sidebar-zone";
import {
  LibraryControls,
  type FilterPopoverProps,
  type TitleBarRecording,
} from "./LibraryControls";
import { RecorderStatus } from "./RecorderStatus";
import { RecordingIndicator } from "./RecordingIndicator";
import { BarButton } from "./TitleBarButtons";
import { TitleBarSearch } from "./TitleBarSearch";
import { TrafficLights } from "./TrafficLights";

export type { FilterPopoverProps, TitleBarRecording } from "./LibraryControls";

export interface TitleBarProps {
  /** The recorder sync's connection state; until one is given the recorder is disconnected. */
  recorderConnection?: string;
  /** Absent until the recording subsystem provides it. */
  recording?: TitleBarRecording;
  /** The library's filter popover; the Filter button shows only with one. */
  renderFilterPopover?(props: FilterPopoverProps): ReactNode;
}

const LIBRARY_PATH = "/app";
const IS_MAC = typeof navigator !== "undefined" && /Mac/.test(navigator.userAgent);

/**
 * The main window's own title bar: it moves and maximises the window, hides and shows the
 * sidebar, goes back and forward, shows the recorder, and holds the page's controls.
 */
export function TitleBar({ recorderConnection, recording, renderFilterPopover }: TitleBarProps) {
  const desktop = isDesktopShell();
  const { pathname } = useLocation();
  const navigate = useNavigate();
  const { user, signOut } = useAuth();
  const { isRecording } = useRecordingStatus();
  const { isCollapsed, toggle } = useSidebar();
  const { controls, dimmed, forceWhiteBg } = useTitleBarControlsContext();
  const { canGoBack, canGoForward } = useHistoryButtons();
  const askPanelWidth = useAskPanelWidth();
  const fullscreen = useFullscreen(desktop && IS_MAC);
  const { onMouseDown } = useWindowFrameControls();
  const windowControls = showsWindowControls(desktop, navigator.userAgent, fullscreen);
  const onLibrary = pathname === LIBRARY_PATH;
  const connected = recorderConnection === "connected";

  return (
    // Pressing on the bar's empty space moves the window, as a native title bar does; the
    // keyboard moves windows through the system's own shortcuts.
    // eslint-disable-next-line jsx-a11y-x/no-static-element-interactions
    <header
      onMouseDown={onMouseDown}
      className="relative flex h-[50px] shrink-0 items-stretch bg-white select-none"
      style={{ width: askPanelWidth > 0 ? `calc(100% - ${askPanelWidth}px)` : "100%" }}
    >
      <div
        className={classNames("flex shrink-0 items-center justify-between overflow-hidden", {
          "border-r border-neutral-200/70 bg-neutral-100/80": !isCollapsed && !forceWhiteBg,
        })}
        style={{ width: sidebarZoneWidth(isCollapsed, windowControls) }}
      >
        {windowControls && <TrafficLights fullscreen={fullscreen} />}
        {!isCollapsed && (
          <BarButton label="Hide sidebar" onClick={toggle} className="mr-2 ml-auto">
            <PanelLeftClose className="size-[18px]" aria-hidden />
          </BarButton>
        )}
      </div>

      <div className="relative flex min-w-0 flex-1 items-center gap-1 border-b border-neutral-200/70 px-2.5">
        {isCollapsed && (
          <BarButton label="Show sidebar" onClick={toggle}>
            <PanelLeftOpen className="size-[18px]" aria-hidden />
          </BarButton>
        )}
        <BarButton label="Go back" onClick={() => void navigate(-1)} disabled={!canGoBack}>
          <ChevronLeft className="size-[18px]" aria-hidden />
        </BarButton>
        <BarButton label="Go forward" onClick={() => void navigate(1)} disabled={!canGoForward}>
          <ChevronRight className="size-[18px]" aria-hidden />
        </BarButton>
        <RecorderStatus connected={connected} />
        {isRecording && <RecordingIndicator />}

        {onLibrary && <TitleBarSearch />}

        <div className="ml-auto flex items-center gap-1.5">
          {controls ??
            (onLibrary && (
              <LibraryControls
                desktop={desktop}
                syncDisabled={desktop && (recorderConnection ?? "disconnected") === "disconnected"}
                recording={recording}
                renderFilterPopover={renderFilterPopover}
              />
            ))}
          {/* Until the sidebar's account menu arrives, the account's sign-out lives here. */}
          {user && (
            <BarButton
              label={`Sign out ${user.email ?? user.displayName ?? ""}`.trim()}
              onClick={() => void signOut().catch(() => undefined)}
            >
              <LogOut className="size-[18px]" aria-hidden />
            </BarButton>
          )}
        </div>
      </div>

      {/* Takes the clicks as well: while a page shows a modal, the bar's buttons must not act. */}
      {dimmed && (
        <div className="absolute inset-0 bg-black/25" aria-hidden data-testid="title-bar-dim" />
      )}
    </header>
  );
}
