// The merge dialog's choices: who is listed in which order, who becomes the final speaker.
import { compareShownNames } from "./speaker-records";

export interface MergeCandidate {
  speakerId: string;
  name: string | null;
  label: string;
  segmentCount?: number;
}

const shown = (speaker: MergeCandidate) => speaker.name || speaker.label;
const hasName = (speaker: MergeCandidate) => Boolean(speaker.name?.trim());

/** Named speakers first, then the others, each group by shown name. */
export function mergeListOrder<T extends MergeCandidate>(speakers: T[]): T[] {
  const byName = (a: T, b: T) => compareShownNames(shown(a), shown(b));
  return [
    ...speakers.filter(hasName).sort(byName),
    ...speakers.filter((s) => !hasName(s)).sort(byName),
  ];
}

/** The first selected speaker with a name, in the order the speakers were given; else the first selected. */
export function defaultFinalSpeaker(
  speakers: MergeCandidate[],
  selected: Set<string>,
): string | null {
  const chosen = speakers.filter((speaker) => selected.has(speaker.speakerId));
  return (chosen.find(hasName) ?? chosen[0])?.speakerId ?? null;
}

/** The merge to send, or null when no speaker but the final one is selected. */
export function mergeRequest(
  finalId: string | null,
  selected: Set<string>,
): { targetId: string; sourceIds: string[] } | null {
  if (!finalId) return null;
  const sourceIds = [...selected].filter((id) => id !== finalId);
  return sourceIds.length > 0 ? { targetId: finalId, sourceIds } : null;
}
