// The labels endpoints. The user says "label"; the backend and the records say "tag".
import type { NetworkRequester } from "../../../shared/api/network-requester";
import { pathSegment } from "../../../shared/api/path-segment";
import { networkRequester } from "../../../shared/api/requester";
import type { RecordingTag } from "../../../shared/types/recording";

interface Options {
  requester?: NetworkRequester;
}

export async function fetchTags({ requester = networkRequester }: Options = {}) {
  const { data } = await requester.get<{ tags?: RecordingTag[] } | null>("/api/v1/tags");
  return Array.isArray(data?.tags) ? data.tags : [];
}

export async function createTag(
  body: { name: string; color?: string },
  { requester = networkRequester }: Options = {},
): Promise<RecordingTag> {
  const { data } = await requester.post<{ tag: RecordingTag }>("/api/v1/tags", { body });
  return data.tag;
}

export async function deleteTag(tagId: string, { requester = networkRequester }: Options = {}) {
  await requester.delete(`/api/v1/tags/${pathSegment(tagId)}`);
  return true;
}

export async function addTagsToRecording(
  recordingId: string,
  body: { tagIds: string[] },
  { requester = networkRequester }: Options = {},
): Promise<RecordingTag[]> {
  const { data } = await requester.post<{ addedTags?: RecordingTag[] } | null>(
    `/api/v1/tags/recordings/${pathSegment(recordingId)}`,
    { body },
  );
  return data?.addedTags ?? [];
}

export async function addTagToRecording(tagId: string, recordingId: string, options?: Options) {
  await addTagsToRecording(recordingId, { tagIds: [tagId] }, options);
  return true;
}

export async function removeTagFromRecording(
  tagId: string,
  recordingId: string,
  { requester = networkRequester }: Options = {},
) {
  await requester.delete(
    `/api/v1/tags/recordings/${pathSegment(recordingId)}/${pathSegment(tagId)}`,
  );
  return true;
}

export async function updateTag(
  tagId: string,
  body: { name?: string; color?: string },
  { requester = networkRequester }: Options = {},
): Promise<RecordingTag> {
  const { data } = await requester.patch<{ tagId: string; tagName: string; color?: string }>(
    `/api/v1/tags/${pathSegment(tagId)}`,
    { body },
  );
  return { id: data.tagId, name: data.tagName, color: data.color };
}

export function renameTag(tagId: string, name: string, color?: string, options?: Options) {
  return updateTag(tagId, color ? { name, color } : { name }, options);
}
