// Controls take their clicks themselves, disabled ones too: a press on them never moves the window.
const CONTROLS =
  "button, input, textarea, select, a, [role='button'], [role='switch'], [data-no-drag]";

interface Press {
  target: EventTarget | null;
  currentTarget: EventTarget | null;
  clientX: number;
  clientY: number;
}

// A control that is not laid out (hidden, no size) takes no presses.
const inside = (element: Element, x: number, y: number) => {
  const box = element.getBoundingClientRect();
  if (box.right <= box.left || box.bottom <= box.top) return false;
  return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
};

/**
 * Whether a press landed on space of the bar (the element that handles it) that takes no click
 * of its own. A disabled control may hand the press to the bar beneath it (pointer-events: none),
 * so the point is tested against every control's box, not only the press's target.
 */
export function isDragSpace(press: Press): boolean {
  if (press.target instanceof Element && press.target.closest(CONTROLS)) return false;
  if (!(press.currentTarget instanceof Element)) return true;
  const controls = press.currentTarget.querySelectorAll(CONTROLS);
  return ![...controls].some((control) => inside(control, press.clientX, press.clientY));
}
