// How the speakers manager lists the library: tagged and untagged groups, newest first, with
// colours counted across both, filtered by what the user searched.
import type { Speaker } from "../api/transcript-edit-api";
import { speakerColor } from "./speaker-records";

export function librarySpeakerName(speaker: Speaker): string {
  return speaker.name ? speaker.name : `Speaker ${speaker.speakerId.slice(0, 6)}`;
}

export interface ManagerRow {
  speaker: Speaker;
  name: string;
  color: string;
}

export interface ManagerGroups {
  tagged: ManagerRow[];
  untagged: ManagerRow[];
  /** A search that finds nothing in what is shown. */
  noMatch: boolean;
}

const newestFirst = (a: Speaker, b: Speaker) =>
  (Date.parse(b.createdAt ?? "") || 0) - (Date.parse(a.createdAt ?? "") || 0);

export function managerGroups(
  speakers: Speaker[],
  search: string,
  showUntagged: boolean,
): ManagerGroups {
  const query = search.trim().toLowerCase();
  const tagged = speakers.filter((s) => s.name).sort(newestFirst);
  const untagged = speakers.filter((s) => !s.name).sort(newestFirst);
  const rows = (list: Speaker[], offset: number) =>
    list
      .map((speaker, i) => ({
        speaker,
        name: librarySpeakerName(speaker),
        color: speakerColor(offset + i),
      }))
      .filter((row) => row.name.toLowerCase().includes(query));
  const taggedRows = rows(tagged, 0);
  const untaggedRows = showUntagged ? rows(untagged, tagged.length) : [];
  return {
    tagged: taggedRows,
    untagged: untaggedRows,
    noMatch: query !== "" && taggedRows.length === 0 && untaggedRows.length === 0,
  };
}
