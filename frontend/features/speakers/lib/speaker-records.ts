// A recording's speakers as the transcript editor holds them, and how they read: the one mapper
// of every server reply, the sort order, placeholder names and the detail's speaker map.

export interface TranscriptSpeaker {
  id?: string;
  speakerId: string;
  /** The label the transcript's segments carry. */
  label: string;
  name: string | null;
  source: "seed" | "user";
  segmentCount: number;
  createdAt?: string;
  updatedAt?: string;
}

type Raw = Record<string, unknown>;
const isObject = (value: unknown): value is Raw =>
  typeof value === "object" && value !== null && !Array.isArray(value);
const text = (value: unknown): string | undefined =>
  typeof value === "string" && value !== "" ? value : undefined;

export const USER_SPEAKER_PREFIX = "USER_SPEAKER_";

export const SPEAKER_COLORS = [
  "#EC8D07",
  "#007AFF",
  "#7700FF",
  "#FF3B30",
  "#34C759",
  "#FF9500",
  "#AF52DE",
  "#5AC8FA",
] as const;

export const speakerColor = (position: number): string =>
  SPEAKER_COLORS[Math.abs(position) % SPEAKER_COLORS.length]!;

export interface SpeakerDefaults {
  source?: "seed" | "user";
  segmentCount?: number;
  name?: string | null;
}

/** Any server shape of a speaker; `type` stands in for `source` in rename replies. */
export function toTranscriptSpeaker(
  value: unknown,
  defaults: SpeakerDefaults = {},
): TranscriptSpeaker {
  const raw = isObject(value) ? value : {};
  const speakerId = text(raw.speakerId) ?? text(raw.id) ?? "";
  const name = text(raw.name) ?? text(raw.speakerName) ?? defaults.name ?? null;
  const seed = raw.source === "seed" || raw.type === "seed";
  return {
    ...(text(raw.id) !== undefined ? { id: raw.id as string } : {}),
    speakerId,
    label: text(raw.label) ?? text(raw.speakerLabel) ?? speakerId,
    name,
    source: defaults.source ?? (seed ? "seed" : "user"),
    segmentCount:
      defaults.segmentCount ?? (typeof raw.segmentCount === "number" ? raw.segmentCount : 0),
    ...(text(raw.createdAt) !== undefined ? { createdAt: raw.createdAt as string } : {}),
    ...(text(raw.updatedAt) !== undefined ? { updatedAt: raw.updatedAt as string } : {}),
  };
}

const collator = new Intl.Collator("en-US", { sensitivity: "base", numeric: true });

/** Names everywhere sort by what is shown, ignoring case and accents, numbers as numbers. */
export function compareShownNames(a: string, b: string): number {
  return collator.compare(a, b);
}

export function sortSpeakers<T extends { name: string | null; label: string }>(list: T[]): T[] {
  return [...list].sort((a, b) => compareShownNames(a.name || a.label, b.name || b.label));
}

/** Speaker "n", "New Speaker", "Unknown": what a label reads as before anyone named it. */
export function fallbackSpeakerName(label: string | null | undefined): string {
  if (!label) return "Speaker";
  if (label === "UNKNOWN" || label === "TAG_SPEAKER") return "Unknown";
  if (label.startsWith(USER_SPEAKER_PREFIX)) return "New Speaker";
  const machine = /^SPEAKER_(\d+)$/.exec(label);
  return machine ? `Speaker ${Number(machine[1])}` : label;
}

/** A dialog row's name: the trimmed name, else what its label reads as (user labels unchanged). */
export function speakerRowName(speaker: {
  name: string | null;
  label?: string;
  speakerId?: string;
}) {
  const name = speaker.name?.trim();
  if (name) return name;
  const label = speaker.label || speaker.speakerId;
  if (!label) return "Speaker";
  if (label === "UNKNOWN" || label === "TAG_SPEAKER") return "Unknown";
  const machine = /^SPEAKER_(\d+)$/.exec(label);
  return machine ? `Speaker ${Number(machine[1])}` : label;
}

const GENERIC_NAME = /^speaker (?:\d+|[0-9a-f]{6})$/i;

export function isPlaceholderSpeakerName(value: string | null | undefined): boolean {
  const name = value?.trim() ?? "";
  if (name === "" || name === "UNKNOWN" || name === "TAG_SPEAKER") return true;
  if (name.startsWith("SPEAKER_") || name.startsWith(USER_SPEAKER_PREFIX)) return true;
  return GENERIC_NAME.test(name);
}

export function isNamedSpeaker(speaker: {
  name: string | null;
  label?: string;
  speakerId?: string;
}) {
  const name = speaker.name?.trim();
  if (name) return !isPlaceholderSpeakerName(name);
  return !isPlaceholderSpeakerName(speaker.label || speaker.speakerId);
}

export function isUserMadeSpeaker(speaker: TranscriptSpeaker): boolean {
  return (
    speaker.source === "user" ||
    speaker.speakerId.startsWith(USER_SPEAKER_PREFIX) ||
    speaker.label.startsWith(USER_SPEAKER_PREFIX)
  );
}

/** The detail's `speakers` map as the list says it: under each label, and under a differing id. */
export function detailSpeakerMap(list: TranscriptSpeaker[]): Record<string, unknown> {
  const map: Record<string, unknown> = {};
  for (const speaker of list) {
    const entry = {
      label: speaker.label,
      speakerProfile: speaker.name ? { name: speaker.name } : null,
    };
    map[speaker.label] = entry;
    if (speaker.speakerId !== speaker.label) map[speaker.speakerId] = entry;
  }
  return map;
}

/** key → name for every entry of the detail's map; a differing label maps to the same name. */
export function buildSpeakerDisplayMap(speakers: unknown): Map<string, string> {
  const names = new Map<string, string>();
  if (!isObject(speakers)) return names;
  for (const [key, entry] of Object.entries(speakers)) {
    if (!isObject(entry)) continue;
    const label = text(entry.label);
    const profile = isObject(entry.speakerProfile) ? text(entry.speakerProfile.name) : undefined;
    const name = profile ?? fallbackSpeakerName(label ?? key);
    names.set(key, name);
    if (label !== undefined && label !== key) names.set(label, name);
  }
  return names;
}

/** The name a segment shows: its label's entry in the display map, else the label's fallback. */
export function segmentSpeakerName(label: string, names: Map<string, string>): string {
  return names.get(label) ?? fallbackSpeakerName(label);
}
