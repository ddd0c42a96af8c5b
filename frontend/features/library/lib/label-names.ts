import type { RecordingTag } from "../../../shared/types/recording";

export const byLabelName = (a: RecordingTag, b: RecordingTag) => a.name.localeCompare(b.name);

export function sortLabels(labels: readonly RecordingTag[]): RecordingTag[] {
  return [...labels].sort(byLabelName);
}

/** Another label already has this name, ignoring case. */
export function nameTaken(labels: readonly RecordingTag[], name: string, exceptId?: string) {
  const wanted = name.toLowerCase();
  return labels.some((label) => label.id !== exceptId && label.name.toLowerCase() === wanted);
}

const HEX_COLOUR = /^#[0-9a-fA-F]{6}$/;

/** The label's own colour when it is "#rrggbb"; otherwise a new random one of that form. */
export function colourForRename(colour: string | undefined, random: () => number = Math.random) {
  if (colour && HEX_COLOUR.test(colour)) return colour;
  return `#${Math.floor(random() * 16777215)
    .toString(16)
    .padStart(6, "0")}`;
}
