export interface Point {
  x: number;
  y: number;
}

const EDGE = 12;

/** Keeps a menu of the given size at least 12 px inside the window. */
export function clampMenuPosition(
  at: Point,
  menu: { width: number; height: number },
  window: { width: number; height: number },
): Point {
  return {
    x: Math.min(Math.max(EDGE, at.x), Math.max(EDGE, window.width - menu.width - EDGE)),
    y: Math.min(Math.max(EDGE, at.y), Math.max(EDGE, window.height - menu.height - EDGE)),
  };
}

/** A daily-highlights recording has no audio of its own to download. */
export function isHighlightsRecording(recording: {
  id: string;
  tags?: ReadonlyArray<{ name?: string | null }> | null;
}): boolean {
  return (
    recording.id.startsWith("daily-highlights-") ||
    (recording.tags ?? []).some((tag) => tag.name?.toLowerCase() === "highlights")
  );
}
