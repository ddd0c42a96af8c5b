// The name an archive entry is stored under, the same rule as the native zip command's: a
// relative path with "/" separators and no empty, "." or ".." pieces, each piece one Windows
// can create; "attachment.pdf" for an absolute path or when nothing is left.

const FALLBACK = "attachment.pdf";
const WINDOWS_REFUSED = new Set(["<", ">", ":", '"', "|", "?", "*"]);
const DEVICES = new Set(["CON", "PRN", "AUX", "NUL"]);

function isControl(code: number): boolean {
  return code <= 0x1f || (code >= 0x7f && code <= 0x9f);
}

function isWhiteSpace(code: number): boolean {
  return (
    (code >= 0x09 && code <= 0x0d) ||
    code === 0x20 ||
    code === 0x85 ||
    code === 0xa0 ||
    code === 0x1680 ||
    (code >= 0x2000 && code <= 0x200a) ||
    code === 0x2028 ||
    code === 0x2029 ||
    code === 0x202f ||
    code === 0x205f ||
    code === 0x3000
  );
}

const code = (char: string | undefined) => char?.codePointAt(0) ?? 0;

function trimWhiteSpace(chars: string[]): string[] {
  let first = 0;
  let last = chars.length;
  while (first < last && isWhiteSpace(code(chars[first]))) first += 1;
  while (last > first && isWhiteSpace(code(chars[last - 1]))) last -= 1;
  return chars.slice(first, last);
}

// Lone surrogates become U+FFFD, as invalid UTF-8 does in the native rule.
function wellFormed(text: string): string {
  return text.replace(
    /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g,
    "\uFFFD",
  );
}

function isReservedWindowsName(piece: string): boolean {
  let stem = (piece.split(".")[0] ?? "").replace(/ +$/, "");
  if ([...stem].some((char) => code(char) > 0x7f)) return false;
  stem = stem.toUpperCase();
  return DEVICES.has(stem) || /^(COM|LPT)[1-9]$/.test(stem);
}

function cleanPiece(piece: string): string {
  const kept = [...piece]
    .filter((char) => !isControl(code(char)))
    .map((char) => (WINDOWS_REFUSED.has(char) ? "_" : char));
  const trimmed = trimWhiteSpace(kept);
  const text = trimmed.join("");
  if (text === "." || text === "..") return "";
  // Windows drops trailing dots and blanks itself, so "a." would land on "a".
  while (trimmed.length > 0) {
    const last = trimmed[trimmed.length - 1];
    if (last !== "." && !isWhiteSpace(code(last))) break;
    trimmed.pop();
  }
  const cleaned = trimmed.join("");
  return cleaned && isReservedWindowsName(cleaned) ? `_${cleaned}` : cleaned;
}

export function zipEntryName(filename: string): string {
  const text = wellFormed(filename).replaceAll("\\", "/");
  if (text.startsWith("/") || text[1] === ":") return FALLBACK;
  const pieces = text.split("/").map(cleanPiece).filter(Boolean);
  return pieces.length > 0 ? pieces.join("/") : FALLBACK;
}
