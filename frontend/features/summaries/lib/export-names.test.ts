import { describe, expect, it } from "vitest";
import { bytesToBase64, exportFolderName, slugifyFileName } from "./export-names";

describe("export names", () => {
  it("names export files and folders", () => {
    expect(slugifyFileName("  Q3 Review: Budget!  ")).toBe("q3-review-budget");
    expect(slugifyFileName("会議")).toBe("recording-export");
    expect(exportFolderName({ id: "a1b2c3d4e5", title: "Standup" }, 2)).toBe("3_standup_a1b2c3");
    expect(exportFolderName({ id: "ab", title: null }, 0)).toBe("1_recording-1_ab");
  });

  it("encodes long byte runs in base64 exactly", () => {
    const bytes = new Uint8Array(10_000).map((_, i) => (i * 37) % 256);
    expect(bytesToBase64(bytes)).toBe(Buffer.from(bytes).toString("base64"));
    expect(bytesToBase64(new Uint8Array([1, 2]))).toBe("AQI=");
  });
});
