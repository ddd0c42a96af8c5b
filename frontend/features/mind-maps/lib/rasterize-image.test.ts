import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { rasterizeImage } from "./rasterize-image.ts";

let natural = { width: 0, height: 0 };
let fails = false;

beforeEach(() => {
  fails = false;
  vi.stubGlobal(
    "Image",
    class {
      onload: (() => void) | null = null;
      onerror: ((error: unknown) => void) | null = null;
      crossOrigin = "";
      get naturalWidth() {
        return natural.width;
      }
      get naturalHeight() {
        return natural.height;
      }
      set src(_value: string) {
        queueMicrotask(() => (fails ? this.onerror?.(new Error("bad image")) : this.onload?.()));
      }
    },
  );
});

afterEach(() => vi.unstubAllGlobals());

describe("rasterizeImage", () => {
  it("gives back a PNG that already fits, unchanged", async () => {
    natural = { width: 1200, height: 900 };
    expect(await rasterizeImage("data:image/png;base64,AAA", 5400)).toEqual({
      width: 1200,
      height: 900,
      dataUrl: "data:image/png;base64,AAA",
    });
  });

  it("draws a larger image scaled onto a canvas of the fitted size", async () => {
    natural = { width: 8000, height: 4000 };
    const drawImage = vi.fn();
    vi.spyOn(HTMLCanvasElement.prototype, "getContext").mockReturnValue({
      clearRect: vi.fn(),
      drawImage,
    } as never);
    vi.spyOn(HTMLCanvasElement.prototype, "toDataURL").mockImplementation(function (
      this: HTMLCanvasElement,
      type?: string,
    ) {
      return `data:${type};${this.width}x${this.height}`;
    });
    expect(await rasterizeImage("data:image/png;base64,AAA", 5400)).toEqual({
      width: 5400,
      height: 2700,
      dataUrl: "data:image/png;5400x2700",
    });
    expect(drawImage).toHaveBeenCalledWith(expect.anything(), 0, 0, 5400, 2700);
  });

  it.each([
    ["an image that does not load", () => (fails = true), "bad image"],
    [
      "a canvas without a 2-D context",
      () => vi.spyOn(HTMLCanvasElement.prototype, "getContext").mockReturnValue(null),
      "Unable to obtain canvas context",
    ],
  ])("rejects %s", async (_name, arrange, message) => {
    natural = { width: 8000, height: 4000 };
    arrange();
    await expect(rasterizeImage("data:image/png;base64,AAA", 5400)).rejects.toThrow(message);
  });
});
