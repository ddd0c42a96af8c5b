import { useState } from "react";
import { dropOwnership } from "../lib/drop-ownership";
import { useShellFileDrop } from "./useShellFileDrop";

/**
 * The main page's share of the shell's file drops: the drag shows the overlay, the drop hands
 * its paths on. Drops that an open import dialog takes are left alone.
 */
export function useDesktopFileDrop({
  enabled,
  onDrop,
}: {
  enabled: boolean;
  onDrop(paths: string[]): void;
}): { isDraggingFiles: boolean } {
  const [isDraggingFiles, setDragging] = useState(false);
  useShellFileDrop(enabled, (event) => {
    if (!dropOwnership.pageMayTake(Date.now())) {
      setDragging(false);
      return;
    }
    if (event.type === "over") setDragging(true);
    else if (event.type === "leave") setDragging(false);
    else {
      setDragging(false);
      if (event.paths.length > 0) onDrop(event.paths);
    }
  });
  return { isDraggingFiles: enabled && isDraggingFiles };
}
