import { Ellipsis, Pause, Play, RefreshCw, SlidersHorizontal, Square } from "lucide-react";
import { useState, type ReactNode } from "react";
import { useAuth } from "../../auth";
import { useTitleBarFilter } from "../hooks/useTitleBarFilter";
import { filterBadgeCount, type RecordingsFilter } from "../lib/recordings-filter";
import { MENU_TOGGLE_ATTRIBUTE, WINDOW_EVENTS } from "../lib/window-events";
import { BarButton, PillControl } from "./TitleBarButtons";

/** The recording subsystem's part of the bar: its state, its actions and its microphone picker. */
export interface TitleBarRecording {
  status: "idle" | "recording" | "paused";
  pause(): void;
  resume(): void;
  stopAndUpload(userId: string): void;
  microphonePicker: ReactNode;
}

export interface FilterPopoverProps {
  /** The Filter button; the popover opens below it, and a press on it is no press outside. */
  anchor: HTMLElement | null;
  filter: RecordingsFilter;
  onChange(filter: RecordingsFilter): void;
  onClose(): void;
}

/** The library page's controls at the right end of the bar. */
interface LibraryControlsProps {
  desktop: boolean;
  syncDisabled: boolean;
  recording?: TitleBarRecording;
  renderFilterPopover?(props: FilterPopoverProps): ReactNode;
}

export function LibraryControls({
  desktop,
  syncDisabled,
  recording,
  renderFilterPopover,
}: LibraryControlsProps) {
  const { user } = useAuth();
  const running = recording !== undefined && recording.status !== "idle";
  return (
    <>
      <PillControl
        label="Sync"
        icon={<RefreshCw className="size-3.5" aria-hidden />}
        disabled={syncDisabled}
        onClick={() => window.dispatchEvent(new Event(WINDOW_EVENTS.openRecorderSync))}
      />
      {renderFilterPopover && <FilterControl renderFilterPopover={renderFilterPopover} />}
      {desktop && recording && !running && recording.microphonePicker}
      {desktop && recording && running && (
        <div className="flex items-center gap-1 rounded-full bg-neutral-100 p-0.5">
          <PillControl
            label={recording.status === "paused" ? "Resume" : "Pause"}
            icon={
              recording.status === "paused" ? (
                <Play className="size-3.5" aria-hidden />
              ) : (
                <Pause className="size-3.5" aria-hidden />
              )
            }
            onClick={recording.status === "paused" ? recording.resume : recording.pause}
          />
          <PillControl
            label="Stop"
            icon={<Square className="size-3 fill-current" aria-hidden />}
            tone="danger"
            disabled={!user}
            onClick={() => user && recording.stopAndUpload(user.uid)}
          />
        </div>
      )}
      <span {...{ [MENU_TOGGLE_ATTRIBUTE]: "" }} className="contents">
        <BarButton
          label="Menu"
          onClick={() => window.dispatchEvent(new Event(WINDOW_EVENTS.toggleMenu))}
        >
          <Ellipsis className="size-[18px]" aria-hidden />
        </BarButton>
      </span>
    </>
  );
}

function FilterControl({
  renderFilterPopover,
}: {
  renderFilterPopover(props: FilterPopoverProps): ReactNode;
}) {
  const { filter, changeFilter } = useTitleBarFilter();
  const [open, setOpen] = useState(false);
  const [anchor, setAnchor] = useState<HTMLDivElement | null>(null);
  const count = filterBadgeCount(filter);
  return (
    <div className="relative" ref={setAnchor}>
      <PillControl
        label="Filter"
        icon={<SlidersHorizontal className="size-3.5" aria-hidden />}
        tone={count > 0 ? "dark" : "plain"}
        pressed={open}
        onClick={() => setOpen((isOpen) => !isOpen)}
        badge={count > 0 ? count : undefined}
      />
      {open &&
        renderFilterPopover({
          anchor,
          filter,
          onChange: changeFilter,
          onClose: () => setOpen(false),
        })}
    </div>
  );
}
