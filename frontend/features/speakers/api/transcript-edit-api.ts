// The backend's transcript-edit API: speakers through version 2, segments and batches through
// version 1. Every value put into a path goes through `pathSegment`.
import { pathSegment } from "../../../shared/api/path-segment";
import { networkRequester } from "../../../shared/api/requester";
import { toTranscriptSpeaker, type TranscriptSpeaker } from "../lib/speaker-records";

type Raw = Record<string, unknown>;
const isObject = (value: unknown): value is Raw =>
  typeof value === "object" && value !== null && !Array.isArray(value);

const v2 = (recordingId: string) => `/api/v2/transcript-edit/${pathSegment(recordingId)}`;
const v1 = (recordingId: string) => `/api/v1/transcript-edit/${pathSegment(recordingId)}`;

export type RenameScope = "recording" | "global";

export interface NewSegment {
  text: string;
  speaker: string;
}

export type BatchAction =
  | { type: "edit_text"; segmentIndex: number; text: string }
  | { type: "edit_speaker"; segmentIndex: number; speakerId: string };

export interface SuggestedName {
  name: string;
  speakerLabel: string;
}

/** A library-wide speaker. */
export interface Speaker {
  id?: string;
  speakerId: string;
  name: string | null;
  recordingIds: string[];
  createdAt?: string;
}

const editTranslation = (value: boolean | undefined) =>
  value === undefined ? undefined : { editTranslation: value };

export async function listSpeakers(
  recordingId: string,
  checkTranslation?: boolean,
): Promise<TranscriptSpeaker[]> {
  const { data } = await networkRequester.get(`${v2(recordingId)}/speakers`, {
    query: checkTranslation === undefined ? undefined : { checkTranslation },
  });
  const list = isObject(data) && Array.isArray(data.speakers) ? data.speakers : [];
  return list.map((speaker) => toTranscriptSpeaker(speaker));
}

export async function createSpeaker(
  recordingId: string,
  speaker: { speakerId: string; speakerLabel: string; speakerName: string },
): Promise<TranscriptSpeaker> {
  const { data } = await networkRequester.post(`${v2(recordingId)}/speaker`, {
    query: { editTranslation: true },
    body: speaker,
  });
  const reply = isObject(data) && isObject(data.speaker) ? data.speaker : speaker;
  return toTranscriptSpeaker(reply, { source: "user", segmentCount: 0 });
}

export async function renameSpeaker(
  recordingId: string,
  speakerId: string,
  newName: string,
  scope?: RenameScope,
): Promise<TranscriptSpeaker> {
  const { data } = await networkRequester.put(
    `${v2(recordingId)}/speaker/${pathSegment(speakerId)}/rename`,
    { body: scope === undefined ? { newName } : { newName, scope } },
  );
  const reply = isObject(data) && isObject(data.speaker) ? data.speaker : { speakerId };
  return toTranscriptSpeaker({ speakerId, ...reply }, { segmentCount: 0, name: newName });
}

export async function deleteSpeakerByLabel(recordingId: string, label: string): Promise<true> {
  await networkRequester.delete(`${v2(recordingId)}/speaker-by-label/${pathSegment(label)}`, {
    query: { editTranslation: true },
  });
  return true;
}

export async function mergeSpeakersByLabel(
  recordingId: string,
  sourceSpeakerLabels: string[],
  targetSpeakerLabel: string,
): Promise<unknown> {
  const { data } = await networkRequester.post(`${v2(recordingId)}/speakers/merge-by-label`, {
    query: { editTranslation: true },
    body: { sourceSpeakerLabels, targetSpeakerLabel },
  });
  return data;
}

export async function replaceSegments(
  recordingId: string,
  change: { startIndex: number; endIndex: number; newSegments: NewSegment[] },
  options: { editTranslation?: boolean } = {},
): Promise<unknown> {
  const { data } = await networkRequester.post(`${v1(recordingId)}/segments/replace`, {
    query: editTranslation(options.editTranslation),
    body: change,
  });
  return data;
}

export async function replaceSpeakerEverywhere(
  recordingId: string,
  change: { oldSpeakerId: string; newSpeakerId: string; newSpeakerName?: string },
  options: { editTranslation?: boolean } = {},
): Promise<unknown> {
  const { data } = await networkRequester.put(`${v2(recordingId)}/speaker/replace`, {
    query: editTranslation(options.editTranslation),
    body: change,
  });
  return data;
}

export async function batchEdit(
  recordingId: string,
  actions: BatchAction[],
  options: { editTranslation?: boolean } = {},
): Promise<unknown> {
  const { data } = await networkRequester.post(`${v1(recordingId)}/batch`, {
    query: editTranslation(options.editTranslation),
    body: { actions },
  });
  return data;
}

export async function getSuggestedNames(recordingId: string): Promise<SuggestedName[]> {
  const { data } = await networkRequester.get(
    `/api/v1/transcriptions/${pathSegment(recordingId)}/extracted-names`,
  );
  const names = isObject(data) && isObject(data.extractedNames) ? data.extractedNames.speakers : [];
  return (Array.isArray(names) ? names : []).flatMap((entry) =>
    isObject(entry) && typeof entry.name === "string"
      ? [{ name: entry.name, speakerLabel: String(entry.speakerLabel ?? "") }]
      : [],
  );
}

export function toLibrarySpeaker(value: unknown): Speaker | null {
  if (!isObject(value)) return null;
  const speakerId = typeof value.speakerId === "string" ? value.speakerId : undefined;
  if (!speakerId) return null;
  return {
    ...(typeof value.id === "string" ? { id: value.id } : {}),
    speakerId,
    name: typeof value.name === "string" ? value.name : null,
    recordingIds: Array.isArray(value.recordingIds)
      ? value.recordingIds.filter((id): id is string => typeof id === "string")
      : [],
    ...(typeof value.createdAt === "string" ? { createdAt: value.createdAt } : {}),
  };
}

/** The library's speakers in the server-state cache, shared by the manager and the transcript. */
export const librarySpeakersQueryKey = (uid: string | null | undefined) =>
  ["speakers", "library", uid ?? ""] as const;

export async function getLibrarySpeakers(uid: string): Promise<Speaker[]> {
  const { data } = await networkRequester.get(
    `/api/v1/speakers/user/${pathSegment(uid)}/with-recordings`,
  );
  const list = Array.isArray(data)
    ? data
    : isObject(data) && Array.isArray(data.speakers)
      ? data.speakers
      : [];
  return list.map(toLibrarySpeaker).filter((speaker): speaker is Speaker => speaker !== null);
}

export async function renameLibrarySpeaker(speakerId: string, name: string): Promise<void> {
  await networkRequester.post(`/api/v1/speakers/${pathSegment(speakerId)}/name`, {
    body: { name },
  });
}

export async function deleteLibrarySpeaker(speakerId: string): Promise<void> {
  await networkRequester.delete(`/api/v1/speakers/${pathSegment(speakerId)}`);
}

export async function mergeLibrarySpeakers(
  targetSpeakerId: string,
  sourceSpeakerIds: string[],
): Promise<void> {
  await networkRequester.post("/api/v1/speakers/merge", {
    body: { targetSpeakerId, sourceSpeakerIds },
  });
}
