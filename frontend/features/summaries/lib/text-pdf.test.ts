// @vitest-environment node
import { beforeEach, describe, expect, it } from "vitest";
import { speakerNames, transcript } from "./documents.fixture";
import { documents, embeddedFonts, pageTexts, save, serveFonts, tool } from "./test-helpers";

// Parsing the Japanese fallback font takes seconds; the default per-test limit is too short.
describe("simple PDF documents", { timeout: 60_000 }, () => {
  beforeEach(() => {
    serveFonts(true);
  });

  it("simple transcript keeps Helvetica for Latin text and falls back only where it must", async () => {
    const { simple } = await documents();
    const latinPath = save(
      "simple-latin.pdf",
      await simple.transcriptToPdf(
        [
          { id: "1", speakerLabel: "A", text: "Größe — “quoted” €5" },
          { id: "2", speakerLabel: "A", text: "second" },
        ],
        {},
      ),
    );
    const latin = pageTexts(latinPath).join("\n");
    expect(latin).toContain("Transcription");
    expect(latin.match(/A:/g)).toHaveLength(1);
    expect(latin).toContain("Größe — “quoted” €5");
    expect(embeddedFonts(latinPath).map((font) => font.split(" ")[0])).toEqual(["Helvetica"]);
    expect(tool("pdfinfo", latinPath)).toMatch(/Page size:\s+612 x 792 pts \(letter\)/);

    const mixedPath = save(
      "simple-mixed.pdf",
      await simple.transcriptToPdf(transcript, speakerNames),
    );
    expect(pageTexts(mixedPath).join("\n")).toContain("今日の議題は三つです。");
    expect(embeddedFonts(mixedPath)).toEqual(["Helvetica no", "NotoSansJP yes"]);
  });
});
