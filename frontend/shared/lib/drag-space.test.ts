import { afterEach, describe, expect, it, vi } from "vitest";
import { isDragSpace } from "./drag-space";

// A bar of 300 × 50 px: an enabled button at 0–40, a disabled one that lets presses through to
// the bar at 100–140, a no-drag group at 200–240, and plain text in between.
function bar() {
  document.body.innerHTML = `<header>
      <button id="back">Back</button>
      <span id="text">Murvel Connected</span>
      <button id="sync" disabled style="pointer-events: none">Sync</button>
      <div id="lights" data-no-drag><span id="dot"></span></div>
    </header>`;
  const boxes: Record<string, [number, number]> = {
    back: [0, 40],
    sync: [100, 140],
    lights: [200, 240],
  };
  for (const [id, [left, right]] of Object.entries(boxes)) {
    vi.spyOn(document.getElementById(id)!, "getBoundingClientRect").mockReturnValue({
      left,
      right,
      top: 10,
      bottom: 40,
    } as DOMRect);
  }
  return document.querySelector("header")!;
}

afterEach(() => {
  document.body.innerHTML = "";
});

describe("isDragSpace", () => {
  it.each<[string, string, number, boolean]>([
    ["empty bar space", "header", 70, true],
    ["text on the bar", "text", 70, true],
    ["an enabled button", "back", 20, false],
    ["a disabled button the press passed through", "header", 120, false],
    ["inside a no-drag group", "dot", 220, false],
    ["just beside the disabled button", "header", 150, true],
  ])("%s: %s", (_, targetId, x, drags) => {
    const header = bar();
    const target = targetId === "header" ? header : document.getElementById(targetId);
    expect(isDragSpace({ target, currentTarget: header, clientX: x, clientY: 20 })).toBe(drags);
  });
});
