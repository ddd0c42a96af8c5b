import { beforeEach, describe, expect, it, vi } from "vitest";
import { mindMapExportEntry } from "./mind-map-entry";
import { notesFiles } from "./notes-files";

// The capture draws with the web view's renderer; here it answers a known 1x1 PNG, so what is
// checked is the choice of map, the entry's name and the bytes around the capture.
const PNG_BASE64 =
  "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8/5+hHgAHggJ/PchI7wAAAABJRU5ErkJggg==";
const PNG_URL = `data:image/png;base64,${PNG_BASE64}`;
const PNG_BYTES = [...atob(PNG_BASE64)].map((c) => c.charCodeAt(0));
const capture = vi.hoisted(() => ({ fn: vi.fn() }));
vi.mock("../../mind-maps", async (original) => ({
  ...(await original<object>()),
  captureMindMap: capture.fn,
  rasterizeImage: async (dataUrl: string) => ({ dataUrl, width: 40, height: 20 }),
}));

const flow = { type: "flow", nodes: [{ node_id: "r", parent_node_id: "", title: "Root" }] };
const withMap = { processingStatus: "completed", v2: { mindMap: flow } };

beforeEach(() => {
  capture.fn.mockReset().mockResolvedValue({ dataUrl: PNG_URL });
});

describe("mind-map export entry", () => {
  it.each([
    ["no summarization", undefined],
    ["a summarization without a mind map", { summary: "Notes" }],
    ["a mind map that cannot be read", { flowMindMap: "{not json" }],
  ])("gives nothing for %s, without drawing", async (_case, summarization) => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    expect(await mindMapExportEntry("1_sync_abc", summarization, "Sync", "png")).toBeNull();
    expect(capture.fn).not.toHaveBeenCalled();
  });

  it("names the file in the folder by format and keeps the captured PNG's bytes", async () => {
    const png = await mindMapExportEntry("1_sync_abc", withMap, "Sync", "png");
    expect(png?.filename).toBe("1_sync_abc/mindmap.png");
    expect([...(png?.bytes ?? [])]).toEqual(PNG_BYTES);
    expect(capture.fn).toHaveBeenCalledWith(expect.objectContaining({ pixelRatio: 2 }));

    const pdf = await mindMapExportEntry("", withMap, "Sync", "pdf", 90);
    expect(pdf?.filename).toBe("mindmap.pdf");
    expect(new TextDecoder().decode(pdf?.bytes.subarray(0, 5))).toBe("%PDF-");
  });

  it("leaves the mind map out when drawing fails, and then notes with only it are empty", async () => {
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    capture.fn.mockRejectedValue(new Error("canvas tainted"));
    expect(await mindMapExportEntry("f", withMap, "Sync", "png")).toBeNull();
    expect(log).toHaveBeenCalled();
    const files = await notesFiles({ summarizations: { s1: withMap } }, "Sync", undefined, {
      format: "pdf",
      summary: false,
      actionItems: false,
      transcript: false,
      mindMap: true,
    });
    expect(files).toEqual([]);
  });
});
