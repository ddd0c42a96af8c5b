// Reading the backend's loose shapes into the Ask records. Anything unexpected is dropped
// rather than trusted: these values end up on screen and in the local cache.
import type {
  AskMessage,
  AskRole,
  AskSession,
  AskSourceRecording,
  AskSourceSpeaker,
  AskSourceTag,
} from "../types";

type Loose = Record<string, unknown>;

const isObject = (value: unknown): value is Loose =>
  typeof value === "object" && value !== null && !Array.isArray(value);
const text = (value: unknown): string | undefined =>
  typeof value === "string" ? value : undefined;
const firstText = (...values: unknown[]): string | undefined =>
  values.map(text).find((value) => value !== undefined);

export const NEW_CHAT_TITLE = "New Chat";

export function sessionTitle(value: unknown): string {
  const title = text(value)?.trim();
  return title ? title : NEW_CHAT_TITLE;
}

export function askRole(value: unknown): AskRole | null {
  return value === "user" || value === "assistant" ? value : null;
}

// Each normaliser answers no list at all, rather than an empty one, when nothing is left.
function normalizeList<T>(value: unknown, read: (entry: Loose) => T | null): T[] | undefined {
  if (!Array.isArray(value)) return undefined;
  const list = value.flatMap((entry) => {
    const read_ = isObject(entry) ? read(entry) : null;
    return read_ ? [read_] : [];
  });
  return list.length > 0 ? list : undefined;
}

export function normalizeSourceRecordings(value: unknown): AskSourceRecording[] | undefined {
  return normalizeList(value, (entry) => {
    const recordingId = firstText(entry.recordingId, entry.id);
    const title = text(entry.title);
    if (!recordingId || !title) return null;
    const gradient = entry.gradientData ?? entry.gradient_data;
    return {
      recordingId,
      title,
      relevanceScore: typeof entry.relevanceScore === "number" ? entry.relevanceScore : 0,
      snippet: text(entry.snippet) ?? "",
      date: text(entry.date) ?? new Date().toISOString(),
      speakers: text(entry.speakers) ?? null,
      ...(isObject(gradient) ? { gradientData: gradient } : {}),
    };
  });
}

export function normalizeSourceTags(value: unknown): AskSourceTag[] | undefined {
  return normalizeList(value, (entry) => {
    const tagId = text(entry.tagId ?? entry.id);
    const name = text(entry.tagName ?? entry.name);
    if (tagId === undefined || name === undefined) return null;
    return { tagId, name, color: text(entry.tagColor ?? entry.color) ?? null };
  });
}

export function normalizeSourceSpeakers(value: unknown): AskSourceSpeaker[] | undefined {
  return normalizeList(value, (entry) => {
    const speakerId = text(entry.speakerId ?? entry.id);
    const name = text(entry.speakerName ?? entry.name);
    return speakerId === undefined || name === undefined ? null : { speakerId, name };
  });
}

export function normalizeSession(raw: unknown): AskSession | null {
  if (!isObject(raw) || typeof raw.id !== "string") return null;
  return {
    id: raw.id,
    title: sessionTitle(raw.title),
    createdAt: text(raw.createdAt) ?? "",
    updatedAt: text(raw.updatedAt) ?? "",
    lastMessageAt: text(raw.lastMessageAt) ?? null,
    lastMessagePreview: text(raw.lastMessagePreview) ?? null,
    lastMessageRole: askRole(raw.lastMessageRole),
    ...(typeof raw.messageCount === "number" ? { messageCount: raw.messageCount } : {}),
  };
}

function feedbackOf(raw: Loose, metadata: Loose): AskMessage["feedback"] {
  const value = raw.feedback ?? metadata.feedback;
  return value === "thumbs_up" || value === "thumbs_down" ? value : null;
}

export function normalizeMessage(raw: unknown): AskMessage | null {
  if (!isObject(raw) || typeof raw.id !== "string") return null;
  const metadata = isObject(raw.metadata) ? raw.metadata : {};
  const optional = {
    createdAt: text(raw.createdAt),
    updatedAt: text(raw.updatedAt),
    error: text(raw.error),
    sourceRecordings: normalizeSourceRecordings(raw.sourceRecordings),
    sourceTags: normalizeSourceTags(raw.sourceTags ?? metadata.sourceTags),
    sourceSpeakers: normalizeSourceSpeakers(raw.sourceSpeakers ?? metadata.sourceSpeakers),
    toolsUsed: Array.isArray(raw.toolsUsed) ? raw.toolsUsed.filter(isString) : undefined,
    toolResults: isObject(raw.toolResults)
      ? {
          invocations: Array.isArray(raw.toolResults.invocations)
            ? raw.toolResults.invocations.filter(isObject)
            : [],
          results: Array.isArray(raw.toolResults.results) ? raw.toolResults.results : [],
        }
      : undefined,
    toolCalls: Array.isArray(raw.toolCalls) ? raw.toolCalls : undefined,
    toolCallId: text(raw.toolCallId),
  };
  return {
    id: raw.id,
    sessionId: text(raw.sessionId) ?? "",
    role: askRole(raw.role) ?? "assistant",
    content: text(raw.content) ?? "",
    feedback: feedbackOf(raw, metadata),
    ...(Object.fromEntries(
      Object.entries(optional).filter(([, value]) => value !== undefined),
    ) as Partial<AskMessage>),
  };
}

function isString(value: unknown): value is string {
  return typeof value === "string";
}
