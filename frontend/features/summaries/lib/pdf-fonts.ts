import type { jsPDF } from "jspdf";

/** A font file of the app's asset set and how documents register it. */
interface PdfFontFile {
  url: string;
  fileName: string;
  family: string;
  style: "normal" | "bold";
}

const STYLED_FONTS: PdfFontFile[] = [
  {
    url: "/fonts/Inter-Regular.ttf",
    fileName: "Inter-Regular.ttf",
    family: "Inter",
    style: "normal",
  },
  { url: "/fonts/Inter-Bold.ttf", fileName: "Inter-Bold.ttf", family: "Inter", style: "bold" },
  {
    url: "/fonts/InstrumentSerif-Regular.ttf",
    fileName: "InstrumentSerif-Regular.ttf",
    family: "InstrumentSerif",
    style: "normal",
  },
];

/**
 * The fallback for what the document's own fonts lack (Japanese, Greek and Cyrillic beside
 * WinAnsi Helvetica, symbols). Fetched only for a document that needs it: it is large.
 */
export const FALLBACK_FAMILY = "NotoSansJP";
const FALLBACK_FONT: PdfFontFile = {
  url: "/fonts/NotoSansJP-Regular.ttf",
  fileName: "NotoSansJP-Regular.ttf",
  family: FALLBACK_FAMILY,
  style: "normal",
};

// Font bytes as binary strings, fetched once per run; a failed file stays null for good.
const loaded = new Map<string, Promise<string | null>>();

function fetchFont(file: PdfFontFile): Promise<string | null> {
  let pending = loaded.get(file.url);
  if (!pending) {
    pending = fetch(file.url)
      .then((response) => (response.ok ? response.arrayBuffer() : null))
      .then((buffer) => (buffer ? binaryString(new Uint8Array(buffer)) : null))
      .catch(() => null);
    loaded.set(file.url, pending);
  }
  return pending;
}

function binaryString(bytes: Uint8Array): string {
  const parts: string[] = [];
  for (let at = 0; at < bytes.length; at += 4096) {
    parts.push(String.fromCharCode(...bytes.subarray(at, at + 4096)));
  }
  return parts.join("");
}

/** Completes when the document fonts were fetched (or failed) once. */
export async function loadPdfFonts(): Promise<void> {
  await Promise.all(STYLED_FONTS.map(fetchFont));
}

async function register(doc: jsPDF, file: PdfFontFile): Promise<boolean> {
  const bytes = await fetchFont(file);
  if (!bytes) return false;
  doc.addFileToVFS(file.fileName, bytes);
  doc.addFont(file.fileName, file.family, file.style);
  return true;
}

export async function registerStyledFonts(doc: jsPDF): Promise<void> {
  await loadPdfFonts();
  for (const file of STYLED_FONTS) await register(doc, file);
}

export async function registerFallbackFont(doc: jsPDF): Promise<boolean> {
  return register(doc, FALLBACK_FONT);
}

export function hasFont(doc: jsPDF, family: string, style = "normal"): boolean {
  return doc.getFontList()[family]?.includes(style) ?? false;
}
