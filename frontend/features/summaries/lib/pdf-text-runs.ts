import type { jsPDF } from "jspdf";
import { FALLBACK_FAMILY, hasFont, registerFallbackFont } from "./pdf-fonts";

/** What prints for a character no registered font can draw. */
export const MISSING_GLYPH = "\u25A1";

// Helvetica's WinAnsi set beyond Latin-1: the cp1252 punctuation and letters at 0x80-0x9F.
const WIN_ANSI_EXTRA = new Set(Array.from("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ", (c) => c.codePointAt(0)));

function inWinAnsi(code: number): boolean {
  return (
    (code >= 0x20 && code <= 0x7e) || (code >= 0xa0 && code <= 0xff) || WIN_ANSI_EXTRA.has(code)
  );
}

interface FontMetadata {
  characterToGlyph(code: number): number;
}

interface Run {
  text: string;
  family: string;
  style: string;
}

/**
 * Draws text in runs: what the chosen font has in it, the rest in the fallback font, and
 * MISSING_GLYPH for what no font has, so nothing prints as mojibake. Widths and wrapping
 * measure the runs as drawn.
 */
export class PdfTextRuns {
  private family = "helvetica";
  private style = "normal";
  private fallback = false;

  constructor(private readonly doc: jsPDF) {}

  /** Registers the fallback font when any of the texts needs it. */
  async prepare(texts: string[], families: Array<[string, string]>): Promise<void> {
    const needed = texts.some((text) =>
      Array.from(text).some((char) =>
        families.every(([family, style]) => !this.covers(family, style, char)),
      ),
    );
    if (needed) this.fallback = await registerFallbackFont(this.doc);
  }

  setFont(family: string, style: "normal" | "bold"): void {
    const known = hasFont(this.doc, family, style);
    this.family = known ? family : "helvetica";
    this.style = known ? style : style === "bold" ? "bold" : "normal";
    this.doc.setFont(this.family, this.style);
  }

  width(text: string): number {
    let total = 0;
    for (const run of this.runs(text)) {
      this.doc.setFont(run.family, run.style);
      total += this.doc.getTextWidth(run.text);
    }
    this.doc.setFont(this.family, this.style);
    return total;
  }

  draw(text: string, x: number, y: number): void {
    let at = x;
    for (const run of this.runs(text)) {
      this.doc.setFont(run.family, run.style);
      this.doc.text(run.text, at, y);
      at += this.doc.getTextWidth(run.text);
    }
    this.doc.setFont(this.family, this.style);
  }

  drawRight(text: string, right: number, y: number): void {
    this.draw(text, right - this.width(text), y);
  }

  /** Lines no wider than `width`, broken at blanks, or inside a word too long for a line. */
  wrap(text: string, width: number): string[] {
    const lines: string[] = [];
    for (const paragraph of text.split("\n")) {
      let line = "";
      for (const word of paragraph.split(" ")) {
        const candidate = line === "" ? word : `${line} ${word}`;
        if (this.width(candidate) <= width) {
          line = candidate;
          continue;
        }
        if (line !== "") lines.push(line);
        line = "";
        for (const char of Array.from(word)) {
          if (line !== "" && this.width(line + char) > width) {
            lines.push(line);
            line = "";
          }
          line += char;
        }
      }
      lines.push(line);
    }
    return lines;
  }

  private covers(family: string, style: string, char: string): boolean {
    const code = char.codePointAt(0) ?? 0;
    if (code > 0xffff) return false;
    if (!hasFont(this.doc, family, style)) return inWinAnsi(code);
    const lookup = this.doc as unknown as {
      getFont(family: string, style: string): { metadata?: FontMetadata };
    };
    const font = lookup.getFont(family, style);
    if (!font.metadata?.characterToGlyph) return inWinAnsi(code);
    return font.metadata.characterToGlyph(code) !== 0;
  }

  private fontFor(char: string): [string, string] | null {
    if (this.covers(this.family, this.style, char)) return [this.family, this.style];
    if (this.fallback && this.covers(FALLBACK_FAMILY, "normal", char))
      return [FALLBACK_FAMILY, "normal"];
    return null;
  }

  private runs(text: string): Run[] {
    const runs: Run[] = [];
    for (const original of Array.from(text)) {
      let char = original;
      let font = this.fontFor(char);
      if (!font) {
        char = MISSING_GLYPH;
        font = this.fontFor(char) ?? [this.family, this.style];
        if (!this.fontFor(char)) char = "?";
      }
      const last = runs[runs.length - 1];
      if (last && last.family === font[0] && last.style === font[1]) last.text += char;
      else runs.push({ text: char, family: font[0], style: font[1] });
    }
    return runs;
  }
}
