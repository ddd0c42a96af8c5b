export interface SpeakerAliasSource {
  speakerId: string;
  aliases: string[];
}

export interface SpeakerAlias {
  speakerId: string;
  alias: string;
}

/** Every alias once (the first speaker keeps it), trimmed, longest first so that longer names win. */
export function buildSpeakerAliasList(entries: SpeakerAliasSource[]): SpeakerAlias[] {
  const seen = new Set<string>();
  const list: SpeakerAlias[] = [];
  for (const { speakerId, aliases } of entries) {
    for (const raw of aliases) {
      const alias = raw.trim();
      if (alias === "" || seen.has(alias)) continue;
      seen.add(alias);
      list.push({ speakerId, alias });
    }
  }
  return list.sort((a, b) => b.alias.length - a.alias.length);
}

const WORD_CHARACTER = /[A-Za-z0-9_]/;
const isBoundary = (character: string | undefined) =>
  character === undefined || !WORD_CHARACTER.test(character);

/** The speaker whose alias, as a whole word, holds `offset` (its ends included). */
export function findSpeakerAtOffset(
  text: string,
  offset: number,
  aliases: SpeakerAlias[],
): string | null {
  for (const { speakerId, alias } of aliases) {
    for (let start = text.indexOf(alias); start !== -1; start = text.indexOf(alias, start + 1)) {
      const end = start + alias.length;
      if (offset < start || offset > end) continue;
      if (isBoundary(text[start - 1]) && isBoundary(text[end])) return speakerId;
    }
  }
  return null;
}

/** The speaker named where the text caret stands, when it stands in a text. */
export function getCaretTextContext(aliases: SpeakerAlias[]): string | null {
  const selection = typeof window === "undefined" ? null : window.getSelection();
  if (!selection || selection.rangeCount === 0 || !selection.isCollapsed) return null;
  const node = selection.anchorNode;
  if (!node || node.nodeType !== Node.TEXT_NODE) return null;
  const element = node.parentElement;
  const text = element?.textContent ?? node.textContent ?? "";
  let offset = selection.anchorOffset;
  if (element) {
    try {
      const range = document.createRange();
      range.setStart(element, 0);
      range.setEnd(node, selection.anchorOffset);
      offset = range.toString().length;
    } catch {
      offset = selection.anchorOffset;
    }
  }
  return findSpeakerAtOffset(text, offset, aliases);
}
