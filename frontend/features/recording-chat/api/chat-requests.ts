// The recording chat's session, messages and suggestions.
import { networkRequester } from "../../../shared/api/requester";
import { readChatMessage, readChatSession } from "../lib/normalize";
import type { RecordingChatMessage, RecordingChatSession } from "../types";

type Loose = Record<string, unknown> | null | undefined;

const segment = (value: string) => encodeURIComponent(value);

export async function fetchRecordingChatSession(
  recordingId: string,
): Promise<RecordingChatSession> {
  const { data } = await networkRequester.get<Loose>(
    `/api/v1/chat/session/${segment(recordingId)}`,
  );
  const session = readChatSession(data?.session, recordingId);
  if (!session) throw new Error("Invalid session response from server");
  return session;
}

export async function fetchRecordingChatMessages(
  sessionId: string,
): Promise<RecordingChatMessage[]> {
  const { data } = await networkRequester.get<Loose>(
    `/api/v1/chat/session/${segment(sessionId)}/messages`,
  );
  const raw = Array.isArray(data?.messages) ? (data.messages as unknown[]) : [];
  return raw.map(readChatMessage).filter((m): m is RecordingChatMessage => m !== null);
}

export async function fetchRecordingChatSuggestions(recordingId: string): Promise<string[]> {
  const { data } = await networkRequester.get<Loose>(
    `/api/v1/chat/suggestions/${segment(recordingId)}`,
  );
  const raw = Array.isArray(data?.suggestions) ? (data.suggestions as unknown[]) : [];
  return raw.filter((s): s is string => typeof s === "string");
}
