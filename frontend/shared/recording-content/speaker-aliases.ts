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
