import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { saveScreenshot, waitFor } from "./harness/app";
import { startDisplay, x11, type Display } from "./harness/display";
import { startApp, type RunningApp } from "./harness/running-app";

// A laptop's screen, smaller than the window's configured size; no window manager.
const SCREEN = { width: 1366, height: 768 };

describe("the main window on a small screen", () => {
  let display: Display;
  let app: RunningApp;

  // The app's top-level window: xwininfo names each window's class and geometry.
  const mainWindow = () => {
    const line = x11(display, "xwininfo", ["-root", "-tree"])
      .split("\n")
      .find((l) => l.includes('("Murvel" "Murvel")') && /\d+x\d+\+\d+\+\d+/.test(l));
    if (!line) return undefined;
    const [, id, width, height, x, y] = /(0x[0-9a-f]+).*?(\d+)x(\d+)\+(-?\d+)\+(-?\d+)/.exec(line)!;
    return { id: id!, width: +width!, height: +height!, x: +x!, y: +y! };
  };

  beforeAll(async () => {
    display = await startDisplay(`${SCREEN.width}x${SCREEN.height}`);
    app = await startApp({ DISPLAY: display.name });
  });

  afterAll(async () => {
    await app?.stop();
    display?.stop();
  });

  it("fits the screen whole, and task switchers know it by name and icon", async () => {
    const window = await waitFor(() => {
      const found = mainWindow();
      return found && found.height > 0 ? found : undefined;
    }, "the main window");
    expect(window.x + window.width).toBeLessThanOrEqual(SCREEN.width);
    expect(window.y + window.height).toBeLessThanOrEqual(SCREEN.height);

    const hints = x11(display, "xprop", ["-id", window.id, "WM_NORMAL_HINTS"]);
    const [, minWidth, minHeight] = /minimum size: (\d+) by (\d+)/.exec(hints)!;
    expect(Number(minWidth)).toBe(1186);
    expect(Number(minHeight)).toBeLessThanOrEqual(SCREEN.height);

    expect(x11(display, "xprop", ["-id", window.id, "-notype", "WM_CLASS"]).trim()).toBe(
      'WM_CLASS = "Murvel", "Murvel"',
    );
    expect(
      x11(display, "xprop", ["-id", window.id, "-len", "8", "-notype", "_NET_WM_ICON"]),
    ).toMatch(/_NET_WM_ICON = \s*Icon \(32 x 32\)/);
    saveScreenshot("small-screen", await app.page.screenshot());
  });
});
