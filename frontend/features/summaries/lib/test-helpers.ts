import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { vi } from "vitest";
import { PDF_FONT_FILES } from "./pdf-font-files";

// What the PDF documents' tests share: the fonts as the app serves them, and reading a written
// PDF back with poppler's tools.

const require = createRequire(import.meta.url);
const folder = mkdtempSync(join(tmpdir(), "murvel-pdf-"));

// The app's scheme as the documents reach it: the font files, or nothing at all.
export function serveFonts(available: boolean) {
  const fetchFont = vi.fn(async (url: string) => {
    const npmFile = PDF_FONT_FILES[url.replace(/^\//, "")];
    if (!available || !npmFile) return new Response(null, { status: 404 });
    return new Response(readFileSync(require.resolve(npmFile)));
  });
  vi.stubGlobal("fetch", fetchFont);
  return fetchFont;
}

export async function documents() {
  vi.resetModules();
  return {
    styled: await import("./styled-pdf"),
    simple: await import("./text-pdf"),
  };
}

export function save(name: string, bytes: Uint8Array): string {
  const path = join(folder, name);
  writeFileSync(path, bytes);
  return path;
}

export function tool(name: string, ...args: string[]): string {
  return execFileSync(name, args, { encoding: "utf8" });
}

export function pageTexts(path: string): string[] {
  const pages = Number(/Pages:\s+(\d+)/.exec(tool("pdfinfo", path))?.[1]);
  return Array.from({ length: pages }, (_, index) =>
    tool("pdftotext", "-enc", "UTF-8", "-f", String(index + 1), "-l", String(index + 1), path, "-"),
  );
}

export function embeddedFonts(path: string): string[] {
  return tool("pdffonts", path)
    .split("\n")
    .slice(2)
    .filter((line) => line.trim() !== "")
    .map(
      (line) =>
        `${line.split(/\s+/)[0]?.replace(/^[A-Z]{6}\+/, "")} ${/\s(yes|no)\s+(yes|no)\s+(yes|no)/.exec(line)?.[1]}`,
    );
}
