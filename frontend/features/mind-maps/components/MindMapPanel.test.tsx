import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { MindMapPanel } from "./MindMapPanel.tsx";

const capture = vi.hoisted(() => ({ captureMindMap: vi.fn() }));
const downloads = vi.hoisted(() => ({ downloadBlob: vi.fn(), downloadDataUrl: vi.fn() }));
const toasts = vi.hoisted(() => ({ toastSuccess: vi.fn(), toastError: vi.fn() }));
vi.mock("./capture-mind-map.tsx", () => capture);
// Full-screen renders are the slow part of this file on a loaded machine.
vi.setConfig({ testTimeout: 20_000 });
vi.mock("../lib/browser-download.ts", () => downloads);
vi.mock("../../../shared/lib/toasts.ts", () => toasts);

const ONE_PIXEL_PNG =
  "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";

const flowOf = (title: string) => ({
  type: "flow",
  nodes: [{ node_id: "r", parent_node_id: "", title }],
});
const speakerOnly = {
  speakerMindMap: {
    type: "speaker",
    title: "",
    nodes: { Ana: [{ node_id: "a", title: "Budget" }] },
  },
};
const twoKinds = {
  flowMindMap: flowOf("Flow root"),
  contextMindMap: JSON.stringify({
    type: "context",
    nodes: [{ node_id: "c", title: "Context root" }],
  }),
};

function titles(): string[] {
  return [...document.querySelectorAll<HTMLElement>("[data-node-id]")].map(
    (box) => box.textContent ?? "",
  );
}

beforeEach(() => {
  vi.stubGlobal(
    "ResizeObserver",
    class {
      observe() {}
      disconnect() {}
    },
  );
  vi.spyOn(HTMLElement.prototype, "getBoundingClientRect").mockReturnValue({
    left: 0,
    top: 0,
    width: 1000,
    height: 800,
  } as DOMRect);
});

function openFullScreen() {
  fireEvent.click(screen.getByRole("button", { name: /EXPAND MIND MAP/ }));
}

describe("MindMapPanel", () => {
  it.each([
    [
      "v2MindMap before every other flow source",
      { v2MindMap: flowOf("A"), v2: { mindMap: flowOf("B") }, flowMindMap: flowOf("C") },
      ["A"],
    ],
    ["a speaker map through its single tree", speakerOnly, ["Conversation", "Ana", "Budget"]],
  ])("draws %s", (_name, summarization, drawn) => {
    render(<MindMapPanel summarization={summarization} />);
    expect(titles()).toEqual(drawn);
  });

  it.each([
    ["no maps", {}],
    ["a flow source that is invalid JSON", { flowMindMap: "{oops" }],
    [
      "a speaker map whose lists are empty",
      { speakerMindMap: { type: "speaker", nodes: { Ana: [] } } },
    ],
  ])("shows the empty state for %s", (_name, summarization) => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    render(<MindMapPanel summarization={summarization} />);
    expect(screen.getByText("No Summary Found.")).toBeInTheDocument();
    expect(screen.getByText("Generate a summary to see the mind map")).toBeInTheDocument();
  });

  it("offers the template picker only when more than one kind is available", () => {
    const { unmount } = render(<MindMapPanel summarization={speakerOnly} />);
    openFullScreen();
    expect(screen.queryByRole("button", { name: "Select mind map type" })).not.toBeInTheDocument();
    unmount();
    render(<MindMapPanel summarization={twoKinds} />);
    openFullScreen();
    fireEvent.click(screen.getByRole("button", { name: "Select mind map type" }));
    expect(screen.getByText("Choose the best match for your needs.")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: /Context map/ }));
    expect(
      screen.queryByRole("dialog", { name: "Choose mind map template" }),
    ).not.toBeInTheDocument();
    expect(titles()).toEqual(["Context root"]);
    expect(screen.getByRole("button", { name: "Select mind map type" })).toHaveTextContent(
      "Context map",
    );
  });

  it("zooms in steps of 0.2 between 0.1 and 2, and reports full screen on and off", async () => {
    const onFullScreenChange = vi.fn();
    render(<MindMapPanel summarization={twoKinds} onFullScreenChange={onFullScreenChange} />);
    expect(onFullScreenChange).toHaveBeenLastCalledWith(false);
    openFullScreen();
    expect(onFullScreenChange).toHaveBeenLastCalledWith(true);
    const zoom = screen.getByTestId("mind-map-zoom");
    for (let i = 0; i < 12; i++) fireEvent.click(screen.getByRole("button", { name: "Zoom In" }));
    expect(zoom).toHaveTextContent("200%");
    for (let i = 0; i < 12; i++) fireEvent.click(screen.getByRole("button", { name: "Zoom Out" }));
    expect(zoom).toHaveTextContent("10%");
    fireEvent.keyDown(window, { key: "Escape" });
    await waitFor(() => expect(onFullScreenChange).toHaveBeenLastCalledWith(false));
  });

  it("moves the canvas by 250 px per arrow", () => {
    render(<MindMapPanel summarization={twoKinds} />);
    openFullScreen();
    const content = screen.getByTestId("mind-map-viewer-content");
    const at = () =>
      content.style.transform
        .match(/translate\(([-\d.]+)px, ([-\d.]+)px\)/)!
        .slice(1)
        .map(Number);
    const [x, y] = at();
    for (const [label, dx, dy] of [
      ["Move up", 0, 250],
      ["Move right", -250, 250],
      ["Move down", -250, 0],
      ["Move left", 0, 0],
    ] as const) {
      fireEvent.click(screen.getByRole("button", { name: label }));
      expect(at()).toEqual([x! + dx, y! + dy]);
    }
  });

  it("names downloads after the recording and the kind, and makes the PDF one page of the scaled image", async () => {
    capture.captureMindMap.mockResolvedValue({ dataUrl: ONE_PIXEL_PNG, pixelRatio: 4 });
    vi.stubGlobal(
      "Image",
      class {
        naturalWidth = 6000;
        naturalHeight = 3000;
        onload: (() => void) | null = null;
        set src(_value: string) {
          queueMicrotask(() => this.onload?.());
        }
      },
    );
    vi.spyOn(HTMLCanvasElement.prototype, "getContext").mockReturnValue({
      clearRect() {},
      drawImage() {},
    } as never);
    vi.spyOn(HTMLCanvasElement.prototype, "toDataURL").mockReturnValue(ONE_PIXEL_PNG);
    render(<MindMapPanel summarization={twoKinds} recordingTitle="Weekly Sync #4" />);
    openFullScreen();
    for (const label of ["Download OPML", "Download PNG", "Download PDF"]) {
      fireEvent.click(screen.getByRole("button", { name: "Download mind map" }));
      await act(async () => fireEvent.click(screen.getByRole("menuitem", { name: label })));
      await waitFor(() =>
        expect(screen.getByRole("button", { name: "Download mind map" })).toBeEnabled(),
      );
    }
    const [opml, pdf] = downloads.downloadBlob.mock.calls;
    expect(opml!.slice(1)).toEqual(["weekly-sync-4-flow-map.opml", "text/x-opml"]);
    expect(opml![0]).toContain('<outline text="Flow root" />');
    expect(downloads.downloadDataUrl).toHaveBeenCalledWith(
      ONE_PIXEL_PNG,
      "weekly-sync-4-flow-map.png",
    );
    expect(capture.captureMindMap).toHaveBeenCalledWith(
      expect.objectContaining({ format: "png", pixelRatio: 4 }),
    );
    // The PDF's capture stops at the page's 5400 px: this map needs 850 × 2000.
    expect(capture.captureMindMap).toHaveBeenLastCalledWith(
      expect.objectContaining({ format: "png", pixelRatio: 2.7 }),
    );
    expect(pdf!.slice(1)).toEqual(["weekly-sync-4-flow-map.pdf", "application/pdf"]);
    const text = new TextDecoder("latin1").decode(pdf![0] as ArrayBuffer);
    expect(text.match(/\/Type \/Page\b/g)).toHaveLength(1);
    // 5400 × 2700 px, landscape, in points.
    expect(text).toContain("/MediaBox [0 0 4050. 2025.]");
    expect(toasts.toastSuccess.mock.calls.map(([message]) => message)).toEqual([
      "OPML exported successfully",
      "PNG exported successfully",
      "PDF exported successfully",
    ]);
  });

  it("reports a failed export with the format in capitals", async () => {
    capture.captureMindMap.mockRejectedValue(new Error("canvas too large"));
    vi.spyOn(console, "error").mockImplementation(() => {});
    render(<MindMapPanel summarization={twoKinds} />);
    openFullScreen();
    fireEvent.click(screen.getByRole("button", { name: "Download mind map" }));
    await act(async () => fireEvent.click(screen.getByRole("menuitem", { name: "Download SVG" })));
    await waitFor(() => expect(toasts.toastError).toHaveBeenCalledWith("Failed to export SVG"));
    expect(console.error).toHaveBeenCalledWith("Failed to export mind map:", expect.any(Error));
  });
});
