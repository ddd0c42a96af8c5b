import { describe, expect, it } from "vitest";
import { estimatedSeconds, formatFileSize, parseDeviceFileDate } from "./device-file-display";
import { bindKeyFor } from "./bind-key";
import { contentTypeFor } from "./content-type";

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

describe("what a sync sends", () => {
  it("binds to the user id cut or padded to 16 characters", () => {
    expect(bindKeyFor("abcdefghijklmnopqrstuvwxyz12")).toBe("abcdefghijklmnop");
    expect(bindKeyFor("abcdefghij")).toBe("abcdefghij000000");
    expect(() => bindKeyFor("")).toThrow("User ID is required to generate bind key");
  });

  it("names the content type by extension, WAV otherwise", () => {
    const cases: Array<[string, string]> = [
      ["a.MP3", "audio/mpeg"],
      ["a.m4a", "audio/x-m4a"],
      ["a.ogv", "audio/ogg"],
      ["a.txt", "audio/wav"],
      ["noext", "audio/wav"],
    ];
    for (const [name, type] of cases) expect(contentTypeFor(name)).toBe(type);
  });
});
