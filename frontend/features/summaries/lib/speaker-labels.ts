// The transcription names speakers by machine labels ("SPEAKER_00", "Speaker 1",
// "USER_SPEAKER_..."); summaries and exports show the names people gave them instead.
// Names are inserted literally and labels matched as whole words.

export interface SpeakerEntry {
  label?: unknown;
  name?: unknown;
  speakerProfile?: { name?: unknown } | null;
}
export type SpeakersMap = Record<string, SpeakerEntry | unknown> | null | undefined;

export interface SpeakerAliasEntry {
  speakerId: string;
  label: string;
  displayName: string;
  aliases: string[];
}

const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);
const nonBlank = (value: unknown): value is string =>
  typeof value === "string" && value.trim() !== "";

const MACHINE_KEY = /^SPEAKER_(\d+)$/;
const GENERIC_LABEL_MAX_LENGTH = 15;
const WORD_BEFORE = "(?<![\\p{L}\\p{N}_])";
const WORD_AFTER = "(?![\\p{L}\\p{N}_])";
const SEPARATORS = "[\\s\\u00A0\\u202F]+";

const escapeRegExp = (text: string) => text.replace(/[.*+?^${}()|[\]\\/-]/g, "\\$&");
const spokenForm = (key: string) => {
  const digits = MACHINE_KEY.exec(key)?.[1];
  return digits === undefined ? undefined : `Speaker ${Number(digits)}`;
};

/** The name a person gave the speaker; generic texts like "Speaker 12" are no name. */
export function speakerDisplayName(entry: unknown): string | undefined {
  if (!isObject(entry)) return undefined;
  const profileName = isObject(entry.speakerProfile) ? entry.speakerProfile.name : undefined;
  const candidate = nonBlank(profileName) ? profileName : entry.name;
  if (!nonBlank(candidate)) return undefined;
  const name = candidate.trim();
  if (name.startsWith("Speaker ") && name.length <= GENERIC_LABEL_MAX_LENGTH) return undefined;
  return name;
}

export function buildSpeakerNameMap(speakers: SpeakersMap): Map<string, string> {
  const names = new Map<string, string>();
  if (!isObject(speakers)) return names;
  Object.keys(speakers)
    .sort((a, b) => (a < b ? -1 : a > b ? 1 : 0))
    .forEach((key, position) => {
      const name = speakerDisplayName(speakers[key]);
      if (name === undefined) return;
      const spoken = spokenForm(key);
      if (spoken !== undefined) names.set(spoken, name);
      else if (key.startsWith("Speaker ")) names.set(key, name);
      else if (key.startsWith("USER_SPEAKER_")) {
        names.set(`Speaker ${position}`, name);
        names.set(key, name);
      }
    });
  return names;
}

function labelPattern(key: string): RegExp {
  if (key.startsWith("USER_SPEAKER_")) {
    return new RegExp(`${WORD_BEFORE}${escapeRegExp(key)}${WORD_AFTER}`, "gu");
  }
  const number = key.slice("Speaker ".length);
  const padded = number.padStart(2, "0");
  const numbers = [...new Set([number, padded])].map(escapeRegExp).join("|");
  return new RegExp(
    `${WORD_BEFORE}(?:SPEAKER_${escapeRegExp(padded)}|Speaker${SEPARATORS}(?:${numbers}))${WORD_AFTER}`,
    "gu",
  );
}

export function replaceSpeakerLabels<T extends string | null | undefined>(
  text: T,
  names: Map<string, string>,
): T {
  if (!text || names.size === 0) return text;
  let result: string = text;
  for (const [key, name] of names) {
    // A function keeps "$&" and friends in a name literal.
    result = result.replace(labelPattern(key), () => name);
  }
  return result as T;
}

export function applySpeakerNames<T extends string | null | undefined>(
  text: T,
  speakers: SpeakersMap,
): T {
  return replaceSpeakerLabels(text, buildSpeakerNameMap(speakers));
}

function renameInPlace(value: unknown, names: Map<string, string>): unknown {
  if (typeof value === "string") return replaceSpeakerLabels(value, names);
  if (Array.isArray(value)) {
    value.forEach((member, i) => {
      value[i] = renameInPlace(member, names);
    });
  } else if (isObject(value)) {
    for (const [key, member] of Object.entries(value)) {
      value[key] =
        key === "owner" && typeof member === "string"
          ? (names.get(member) ?? member)
          : renameInPlace(member, names);
    }
  }
  return value;
}

/** A deep copy of any value with the speakers' names in its texts; owners are matched exactly. */
export function applySpeakerNamesDeep<T>(value: T, speakers: SpeakersMap): T {
  const names = buildSpeakerNameMap(speakers);
  if (names.size === 0 || value === undefined) return value;
  return renameInPlace(JSON.parse(JSON.stringify(value)), names) as T;
}

export function applySpeakerNamesToSummary<T>(summary: T, speakers: SpeakersMap): T {
  if (summary === null || summary === undefined) return summary;
  if (typeof summary === "string") return applySpeakerNames(summary, speakers) as T;
  if (!isObject(summary)) return summary;
  const copy: Record<string, unknown> = { ...summary };
  for (const key of ["markdown", "content"]) {
    if (typeof copy[key] === "string") copy[key] = applySpeakerNames(copy[key] as string, speakers);
  }
  return copy as T;
}

export function listSpeakerAliases(speakers: SpeakersMap): SpeakerAliasEntry[] {
  if (!isObject(speakers)) return [];
  return Object.entries(speakers).flatMap(([key, entry]) => {
    if (!isObject(entry)) return [];
    const label = nonBlank(entry.label) ? entry.label.trim() : key;
    const displayName = speakerDisplayName(entry) ?? label;
    const spoken = spokenForm(key);
    const aliases = [...new Set([displayName, label, key, ...(spoken ? [spoken] : [])])];
    return [{ speakerId: key, label, displayName, aliases }];
  });
}

/** Label to name for exports; here a generic label counts as a name. */
export function exportSpeakerNames(speakers: SpeakersMap): Record<string, string> {
  const names: Record<string, string> = {};
  if (!isObject(speakers)) return names;
  for (const [key, entry] of Object.entries(speakers)) {
    if (!isObject(entry)) continue;
    const profileName = isObject(entry.speakerProfile) ? entry.speakerProfile.name : undefined;
    const name = nonBlank(profileName)
      ? profileName
      : nonBlank(entry.label)
        ? entry.label
        : undefined;
    if (name === undefined) continue;
    names[key] = name;
    const spoken = spokenForm(key);
    if (spoken !== undefined) names[spoken] = name;
  }
  return names;
}
