import { networkRequester } from "../../../shared/api/requester";
import type { RecordingDetails } from "../../../shared/types/recording";
import { recordingAddress, type OrgOptions } from "../../library";

export function renameRecording(id: string, title: string, org?: OrgOptions): Promise<unknown> {
  return networkRequester.put(recordingAddress(id, org), { body: { title } });
}

export function deleteRecording(id: string, org?: OrgOptions): Promise<unknown> {
  return networkRequester.delete(recordingAddress(id, org));
}

export async function getRecordingDetails(
  id: string,
  include: "all" | "recording",
  org?: OrgOptions,
): Promise<RecordingDetails> {
  const { data } = await networkRequester.get<RecordingDetails>(recordingAddress(id, org), {
    query: { include },
  });
  return data ?? {};
}
