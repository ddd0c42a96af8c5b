// The mind-map panel alone, on a page of our own scheme, for the WebKitGTK export test and
// benchmark: it opens full screen and makes all four downloads, then reports in the title.
import "./harness.css";
import { createRoot } from "react-dom/client";
import { MindMapPanel } from "../../../frontend/features/mind-maps/index.ts";
// @ts-expect-error: the stand-ins are plain JavaScript modules
import { largeMindMap, summarizationWithMindMaps } from "../../fakes/data/mind-maps.mjs";

const params = new URLSearchParams(location.search);
const summarization = params.get("map") === "large" ? { flowMindMap: largeMindMap(2000) } : summarizationWithMindMaps();

function waitFor(probe: () => boolean): Promise<void> {
  return new Promise((done) => {
    const check = () => (probe() ? done() : setTimeout(check, 50));
    check();
  });
}

function button(label: string): HTMLButtonElement | undefined {
  return [...document.querySelectorAll<HTMLButtonElement>("button")].find(
    (candidate) => candidate.getAttribute("aria-label") === label || candidate.textContent?.trim() === label,
  );
}

async function downloadAll(): Promise<void> {
  const started = performance.now();
  await waitFor(() => Boolean(button("EXPAND MIND MAP")));
  const rendered = performance.now() - started;
  document.title = "rendered";
  button("EXPAND MIND MAP")!.click();
  await waitFor(() => Boolean(button("Download mind map")));
  const times: Record<string, number> = {};
  for (const label of ["Download OPML", "Download SVG", "Download PNG", "Download PDF"]) {
    await waitFor(() => !button("Download mind map")!.disabled);
    button("Download mind map")!.click();
    await waitFor(() => Boolean(button(label)));
    document.title = `saving ${label}`;
    const begin = performance.now();
    button(label)!.click();
    // The menu's button is disabled while the file is made; a quick one may never show it.
    await new Promise((done) => setTimeout(done, 100));
    await waitFor(() => !button("Download mind map")!.disabled);
    times[label] = Math.round(performance.now() - begin);
  }
  document.title = `done ${JSON.stringify({ rendered: Math.round(rendered), ...times })}`;
}

createRoot(document.getElementById("root")!).render(
  <div style={{ width: "100vw", height: "100vh" }}>
    <MindMapPanel summarization={summarization} recordingTitle="Weekly Sync #4" />
  </div>,
);
downloadAll().catch((error) => (document.title = `failed ${String(error)}`));
