import { Loader2 } from "lucide-react";
import { useEffect, useLayoutEffect, useRef, useState } from "react";
import type { RecordingListItem } from "../../../shared/types/recording";
import { clampMenuPosition, isHighlightsRecording, type Point } from "../lib/menu-position";

export interface RecordingMenuProps {
  recording: RecordingListItem;
  at: Point;
  isRenaming: boolean;
  isExporting: boolean;
  isDownloading: boolean;
  onClose(): void;
  onRename(): void;
  onShare(): void;
  onExport(): void;
  onDownloadAudio(): void;
  onDelete(): void;
}

const item =
  "flex w-full items-center gap-2 px-3 py-2 text-left text-sm text-neutral-800 hover:bg-neutral-50 disabled:text-neutral-400";

/** One recording's context menu, kept inside the window; any press, scroll or resize outside closes it. */
export function RecordingMenu(props: RecordingMenuProps) {
  const { onClose } = props;
  const menu = useRef<HTMLDivElement>(null);
  const [position, setPosition] = useState<Point>(props.at);

  useLayoutEffect(() => {
    const box = menu.current?.getBoundingClientRect();
    setPosition(
      clampMenuPosition(
        props.at,
        { width: box?.width ?? 0, height: box?.height ?? 0 },
        { width: window.innerWidth, height: window.innerHeight },
      ),
    );
  }, [props.at]);

  useEffect(() => {
    const outside = (event: MouseEvent) => {
      if (menu.current && !menu.current.contains(event.target as Node)) onClose();
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") onClose();
    };
    document.addEventListener("mousedown", outside);
    document.addEventListener("contextmenu", outside);
    document.addEventListener("keydown", onKey);
    document.addEventListener("scroll", onClose, true);
    window.addEventListener("resize", onClose);
    return () => {
      document.removeEventListener("mousedown", outside);
      document.removeEventListener("contextmenu", outside);
      document.removeEventListener("keydown", onKey);
      document.removeEventListener("scroll", onClose, true);
      window.removeEventListener("resize", onClose);
    };
  }, [onClose]);

  return (
    <div
      ref={menu}
      role="menu"
      tabIndex={-1}
      aria-label="Recording options"
      style={{ left: position.x, top: position.y }}
      onContextMenu={(event) => event.preventDefault()}
      className="fixed z-50 flex w-52 flex-col rounded-xl border border-neutral-200 bg-white py-1 shadow-lg"
    >
      <button
        type="button"
        role="menuitem"
        className={item}
        disabled={props.isRenaming}
        onClick={props.onRename}
      >
        {props.isRenaming && <Loader2 size={14} className="animate-spin" aria-hidden />}
        Edit Title
      </button>
      <button type="button" role="menuitem" className={item} onClick={props.onShare}>
        Share Summary
      </button>
      <button
        type="button"
        role="menuitem"
        className={item}
        disabled={props.isExporting}
        onClick={props.onExport}
      >
        {props.isExporting ? "Exporting..." : "Export Summary"}
      </button>
      {!isHighlightsRecording(props.recording) && (
        <button
          type="button"
          role="menuitem"
          className={item}
          disabled={props.isDownloading}
          onClick={props.onDownloadAudio}
        >
          {props.isDownloading ? "Downloading..." : "Download Audio"}
        </button>
      )}
      <hr className="my-1 border-neutral-100" />
      <button
        type="button"
        role="menuitem"
        className={`${item} text-red-600`}
        onClick={props.onDelete}
      >
        Delete Summary
      </button>
    </div>
  );
}
