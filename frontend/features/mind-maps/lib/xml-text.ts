function isXmlCharacter(code: number): boolean {
  if (code < 0x20) return code === 0x09 || code === 0x0a || code === 0x0d;
  return code !== 0xfffe && code !== 0xffff && (code < 0xd800 || code > 0xdfff);
}

/** Drops what XML 1.0 allows nowhere in a document, escaped or not: most C0 controls, U+FFFE/FFFF, lone surrogates. */
export function dropForbiddenXmlCharacters(text: string): string {
  let kept = "";
  // Iterating a string yields whole code points; a lone surrogate arrives as itself.
  for (const character of text) {
    const code = character.codePointAt(0)!;
    if (code > 0xffff || isXmlCharacter(code)) kept += character;
  }
  return kept;
}

export function escapeXml(text: string): string {
  return text
    .replace(/&/g, "&amp;")
    .replace(/</g, "&lt;")
    .replace(/>/g, "&gt;")
    .replace(/"/g, "&quot;")
    .replace(/'/g, "&apos;");
}

/** Text safe inside an XML attribute or element: escaped, and without characters no parser reads. */
export function xmlText(text: string): string {
  return escapeXml(dropForbiddenXmlCharacters(text));
}
