// @vitest-environment node
import { beforeEach, describe, expect, it } from "vitest";
import { actionItems, speakerNames, summaryMarkdown, transcript } from "./documents.fixture";
import { documents, embeddedFonts, pageTexts, save, serveFonts, tool } from "./test-helpers";

// Parsing the Japanese fallback font takes seconds; the default per-test limit is too short.
describe("styled PDF documents", { timeout: 60_000 }, () => {
  beforeEach(() => {
    serveFonts(true);
  });

  it("styled summary: header on the first page only, numbered pages, fonts embedded, text back", async () => {
    const { styled } = await documents();
    const long = [
      summaryMarkdown,
      ...Array.from({ length: 60 }, (_, i) => `- point ${i + 1} of a long list`),
    ];
    const path = save(
      "summary.pdf",
      await styled.summaryToPdf(
        [
          { type: "heading", text: "Decisions" },
          { type: "paragraph", text: long.join("\n") },
        ],
        3725,
      ),
    );
    const pages = pageTexts(path);
    expect(pages.length).toBeGreaterThan(1);
    expect(pages[0]).toContain("Murvel");
    expect(pages[0]).toContain("62:05");
    expect(pages[0]).toContain("Summary");
    pages.forEach((text, index) => {
      expect(text).toContain(`Page ${index + 1} of ${pages.length}`);
      expect(text).toContain("Your personal AI assistant");
      if (index > 0) expect(text).not.toContain("Murvel");
    });
    const all = pages.join("\n");
    for (const expected of [
      "3. Review",
      "Grüße aus Köln",
      "会議の要約",
      "Ship the beta on Friday",
      "• point 60",
    ]) {
      expect(all).toContain(expected);
    }
    // Characters beyond the fonts' 16-bit range (emoji) print as the missing-glyph box.
    expect(all).toContain("□");
    expect(all).not.toContain("🚀");
    // Inter regular and bold, the serif, the fallback: all embedded, nothing else used.
    expect(embeddedFonts(path).sort()).toEqual([
      "InstrumentSerif yes",
      "Inter yes",
      "Inter yes",
      "NotoSansJP yes",
    ]);
    expect(tool("pdfinfo", path)).toMatch(/Page size:\s+595\.2\d x 841\.8\d pts \(A4\)/);
  });

  it("styled transcript and action items: one header per speaker run, a box per row", async () => {
    const { styled } = await documents();
    const transcriptText = pageTexts(
      save("transcript.pdf", await styled.transcriptStyledPdf(transcript, speakerNames)),
    ).join("\n");
    // The empty segment between the two runs of Jürgen is not shown, so they are one run.
    expect(transcriptText.match(/Jürgen:/g)).toHaveLength(1);
    expect(transcriptText.match(/SPEAKER_02:/g)).toHaveLength(1);
    expect(transcriptText).toContain("今日の議題は三つです。");
    expect(transcriptText).toContain("Hallo zusammen, schön dass ihr da seid.");

    const itemsPath = save("action-items.pdf", await styled.actionItemsToPdf(actionItems));
    const itemsText = pageTexts(itemsPath).join("\n");
    for (const expected of [
      "Send deck",
      "Assignee: Ana | Due: soon",
      "Write notes",
      "Book room",
      "Page 1 of 1",
    ]) {
      expect(itemsText.replace(/ {2,}/g, " ")).toContain(expected);
    }
    // Latin text alone needs no fallback font in the document.
    expect(embeddedFonts(itemsPath).some((font) => font.startsWith("NotoSansJP"))).toBe(false);
  });
  it("without the fonts the documents still build, in Helvetica, fetching each font once", async () => {
    const fetchFont = serveFonts(false);
    const { styled } = await documents();
    const path = save("no-fonts.pdf", await styled.summaryToPdf([], 125));
    await styled.actionItemsToPdf([]);
    const text = pageTexts(path).join("\n");
    expect(text).toContain("Summary is not available yet.");
    expect(text).toContain("2:05");
    expect(text).toContain("Page 1 of 1");
    expect(embeddedFonts(path).every((font) => font.startsWith("Helvetica"))).toBe(true);
    expect(fetchFont.mock.calls.filter(([url]) => url === "/fonts/Inter-Regular.ttf")).toHaveLength(
      1,
    );
  });
});
