// The mind-map panel alone for the WebKitGTK benchmark: time to the first painted map, the
// frame time while the wheel pans it, and the time of one capture at the panel's ratio. The
// figures arrive in the title as JSON.
import "./harness.css";
import { createRoot } from "react-dom/client";
import {
  captureMindMap,
  MindMap,
  MindMapPanel,
} from "../../../frontend/features/mind-maps/index.ts";
// @ts-expect-error: the stand-ins are plain JavaScript modules
import { flowMindMap, largeMindMap } from "../../fakes/data/mind-maps.mjs";

const PAN_FRAMES = 180;
const map = (
  new URLSearchParams(location.search).get("map") === "large" ? largeMindMap(2000) : flowMindMap
) as Record<string, unknown>;

const nextFrame = () => new Promise<number>((done) => requestAnimationFrame(done));

async function until(probe: () => boolean): Promise<void> {
  while (!probe()) await nextFrame();
}

function percentile(values: number[], share: number): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * share))]!;
}

// One wheel step per frame, down and back up so the map stays in view.
async function panFrames(): Promise<number[]> {
  const target = document.elementFromPoint(innerWidth / 2, innerHeight / 2)!;
  const intervals: number[] = [];
  let last = await nextFrame();
  for (let frame = 0; frame < PAN_FRAMES; frame++) {
    const deltaY = frame % 60 < 30 ? 100 : -100;
    target.dispatchEvent(new WheelEvent("wheel", { deltaY, bubbles: true, cancelable: true }));
    const now = await nextFrame();
    intervals.push(now - last);
    last = now;
  }
  return intervals;
}

async function measure(): Promise<void> {
  const started = performance.now();
  createRoot(document.getElementById("root")!).render(
    <div style={{ width: "100vw", height: "100vh" }}>
      <MindMapPanel summarization={{ flowMindMap: map }} recordingTitle="Bench" />
    </div>,
  );
  await until(() => document.querySelector("[data-node-id]") !== null);
  // The frame after the nodes arrive is the first that shows them.
  await nextFrame();
  const firstRender = performance.now() - started;
  // Past the fit's transition, so the pan measures the drawing and not the animation.
  await new Promise((done) => setTimeout(done, 600));
  const intervals = await panFrames();

  const model = MindMap.fromJson(map);
  const begin = performance.now();
  const capture = await captureMindMap({
    mindMap: model,
    canvasSize: model.calculateCanvasBounds(),
    format: "png",
    pixelRatio: 4,
  });
  const captureMs = performance.now() - begin;
  document.title = `done ${JSON.stringify({
    firstRenderMs: Math.round(firstRender),
    panFrameMeanMs: +(intervals.reduce((a, b) => a + b, 0) / intervals.length).toFixed(1),
    panFrameP95Ms: +percentile(intervals, 0.95).toFixed(1),
    captureMs: Math.round(captureMs),
    captureBytes: capture.dataUrl.length,
    nodes: model.getAllNodes().length,
  })}`;
}

measure().catch((error: unknown) => (document.title = `failed ${String(error)}`));
