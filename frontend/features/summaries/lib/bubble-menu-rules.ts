import type { EditorState } from "@tiptap/pm/state";

/** The formatting bar shows for a real selection outside code that holds no formula. */
export function selectionAllowsBubbleMenu(state: EditorState): boolean {
  const { selection } = state;
  if (selection.empty) return false;
  if (
    selection.$from.parent.type.name === "codeBlock" ||
    selection.$to.parent.type.name === "codeBlock"
  )
    return false;
  let hasMath = false;
  state.doc.nodesBetween(selection.from, selection.to, (node) => {
    if (node.type.name === "mathInline" || node.type.name === "mathBlock") hasMath = true;
    return !hasMath;
  });
  return !hasMath;
}

interface Box {
  top: number;
  left: number;
  right?: number;
  width?: number;
}

const BAR_OFFSET_PX = 50;

/** Above the selection's start, centred on the selection, held inside the container. */
export function bubbleMenuPosition({
  start,
  end,
  container,
  barWidth,
}: {
  start: Box;
  end: Box & { right: number };
  container: Box & { width: number };
  barWidth: number;
}): { top: number; left: number } {
  const top = start.top - container.top - BAR_OFFSET_PX;
  const centre = (start.left + end.right) / 2 - container.left - barWidth / 2;
  const left = Math.min(Math.max(0, centre), Math.max(0, container.width - barWidth));
  return { top, left };
}
