import { describe, expect, it } from "vitest";
import { estimatedSeconds, formatFileSize, parseDeviceFileDate } from "./device-file-display";

const NOW = new Date("2030-01-01T00:00:00Z");

describe("what a recorder file shows", () => {
  it("reads the recording time from the name, or falls back to now", () => {
    const cases: Array<[string, string]> = [
      ["REC20250102030405.wav", "2025-01-02T03:04:05.000Z"],
      ["2025-01/REC250103101112.MP3", "2025-01-03T10:11:12.000Z"],
      ["20241231235959", "2024-12-31T23:59:59.000Z"],
      ["REC20251302030405.wav", NOW.toISOString()],
      ["RECabcdefghijklmn.wav", NOW.toISOString()],
      ["REC2025.wav", NOW.toISOString()],
    ];
    for (const [name, iso] of cases)
      expect(parseDeviceFileDate(name, () => NOW).toISOString(), name).toBe(iso);
  });

  it("writes sizes and estimated lengths", () => {
    const cases: Array<[number, string]> = [
      [0, "0 B"],
      [1023, "1023 B"],
      [1024, "1 KB"],
      [1_600_000, "1.53 MB"],
      [5 * 1024 ** 3, "5 GB"],
    ];
    for (const [bytes, text] of cases) expect(formatFileSize(bytes)).toBe(text);
    expect(estimatedSeconds(1_600_000)).toBe(100);
  });
});
