import { describe, expect, it } from "vitest";
import { contentTypeFor } from "./content-type";

describe("what a sync sends", () => {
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
