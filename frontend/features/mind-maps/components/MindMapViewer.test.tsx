import { act, fireEvent, render } from "@testing-library/react";
import { createRef } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { FlowMindMap } from "../lib/mind-map-models.ts";
import { MindMapNode } from "../lib/mind-map-node.ts";
import { MindMapViewer, type MindMapViewerHandle } from "./MindMapViewer.tsx";

// One node: its nominal box (280 × 100) fits a 1000 × 800 container three times over.
const map = new FlowMindMap([new MindMapNode("r", "", "Root", "")]);
const canvas = { width: 1000, height: 1000 };

let containerSize = { width: 1000, height: 800 };
let resize: () => void = () => {};
let frames: FrameRequestCallback[] = [];

function flushFrames() {
  const pending = frames;
  frames = [];
  pending.forEach((callback) => callback(0));
}

beforeEach(() => {
  containerSize = { width: 1000, height: 800 };
  frames = [];
  vi.stubGlobal("requestAnimationFrame", (callback: FrameRequestCallback) => frames.push(callback));
  vi.stubGlobal("cancelAnimationFrame", () => {});
  vi.stubGlobal(
    "ResizeObserver",
    class {
      constructor(callback: () => void) {
        resize = callback;
      }
      observe() {}
      disconnect() {}
    },
  );
  vi.spyOn(HTMLElement.prototype, "getBoundingClientRect").mockImplementation(
    () => ({ left: 0, top: 0, ...containerSize }) as DOMRect,
  );
});

afterEach(() => vi.useRealTimers());

function renderViewer(props: Partial<Parameters<typeof MindMapViewer>[0]> = {}) {
  let drawn = 0;
  function Drawing() {
    drawn += 1;
    return <div>drawing</div>;
  }
  const handle = createRef<MindMapViewerHandle>();
  const onZoomChange = vi.fn();
  const onMove = vi.fn();
  const drawing = <Drawing />;
  const view = render(
    <MindMapViewer
      ref={handle}
      mindMap={map}
      canvasSize={canvas}
      onZoomChange={onZoomChange}
      onMove={onMove}
      {...props}
    >
      {drawing}
    </MindMapViewer>,
  );
  const container = view.getByTestId("mind-map-viewer");
  const inner = view.getByTestId("mind-map-viewer-content");
  let writes = 0;
  let transform = inner.style.transform;
  Object.defineProperty(inner.style, "transform", {
    get: () => transform,
    set: (value: string) => {
      writes += 1;
      transform = value;
    },
  });
  return {
    ...view,
    container,
    inner,
    handle,
    onZoomChange,
    onMove,
    drawn: () => drawn,
    writes: () => writes,
    rerenderWith: (next: Partial<Parameters<typeof MindMapViewer>[0]>) =>
      view.rerender(
        <MindMapViewer
          ref={handle}
          mindMap={map}
          canvasSize={canvas}
          onZoomChange={onZoomChange}
          onMove={onMove}
          {...props}
          {...next}
        >
          {drawing}
        </MindMapViewer>,
      ),
  };
}

describe("MindMapViewer", () => {
  it.each([
    [true, 1.5],
    [false, 2],
  ])("fits a small map on mount (fitToView %s) scaled up by at most %d", (fitToView, scale) => {
    expect(renderViewer({ fitToView }).onZoomChange).toHaveBeenLastCalledWith(scale);
  });

  it("coalesces a burst of wheel steps into one write per frame and never re-renders the drawing", () => {
    const viewer = renderViewer();
    const drawnAfterFit = viewer.drawn();
    for (let i = 0; i < 20; i++) fireEvent.wheel(viewer.container, { deltaX: 0, deltaY: -100 });
    expect(viewer.writes()).toBe(0);
    flushFrames();
    expect(viewer.writes()).toBe(1);
    expect(viewer.onMove).toHaveBeenCalledTimes(20);
    expect(viewer.onMove).toHaveBeenLastCalledWith(0, 45);
    for (let i = 0; i < 5; i++)
      fireEvent.wheel(viewer.container, { ctrlKey: true, deltaY: -10, clientX: 500, clientY: 400 });
    flushFrames();
    expect(viewer.writes()).toBe(2);
    expect(viewer.drawn()).toBe(drawnAfterFit);
  });

  it.each([
    ["a tiny wheel step does nothing", { deltaX: 1, deltaY: 1.4 }, false],
    ["a wheel step pans and keeps the page from scrolling", { deltaX: 0, deltaY: -100 }, true],
  ])("%s", (_name, delta, moved) => {
    const viewer = renderViewer();
    const before = viewer.inner.style.transform;
    const notPrevented = fireEvent.wheel(viewer.container, delta);
    flushFrames();
    expect(notPrevented).toBe(false);
    expect(viewer.inner.style.transform !== before).toBe(moved);
  });

  it("leaves the wheel to the page while interaction is disabled", () => {
    const viewer = renderViewer({ disableInteraction: true });
    expect(fireEvent.wheel(viewer.container, { deltaY: -100 })).toBe(true);
    expect(viewer.onMove).not.toHaveBeenCalled();
  });

  it("refits only when the container grows or shrinks by more than 50 px", () => {
    const viewer = renderViewer({ fitToView: true });
    const fits = viewer.onZoomChange.mock.calls.length;
    containerSize = { width: 1040, height: 760 };
    act(() => resize());
    expect(viewer.onZoomChange).toHaveBeenCalledTimes(fits);
    containerSize = { width: 400, height: 300 };
    act(() => resize());
    expect(viewer.onZoomChange).toHaveBeenCalledTimes(fits + 1);
  });

  it("zooms about the centre when the zoom prop changes, without echoing it", () => {
    const viewer = renderViewer({ zoomLevel: 2 });
    const calls = viewer.onZoomChange.mock.calls.length;
    viewer.rerenderWith({ zoomLevel: 1 });
    expect(viewer.inner.style.transform).toMatch(/scale\(1\)$/);
    expect(viewer.onZoomChange).toHaveBeenCalledTimes(calls);
  });

  it("pans at once through its handle", () => {
    const viewer = renderViewer({ centerOffset: { x: 0, y: 0 } });
    // The fitted map centre (200, 500) at scale 2 sits on the container centre (500, 400).
    expect(viewer.inner.style.transform).toBe("translate(100px, -600px) scale(2)");
    act(() => viewer.handle.current!.panBy(0, 250));
    expect(viewer.inner.style.transform).toBe("translate(100px, -350px) scale(2)");
    expect(viewer.onMove).toHaveBeenCalledWith(0, 250);
    expect(viewer.handle.current!.getContainer()).toBe(viewer.container);
  });
});
