// The records the Ask chat is made of, as the backend's global-chat family sends them.

export type AskRole = "user" | "assistant";
export type AskFeedback = "thumbs_up" | "thumbs_down" | null;

export interface AskSession {
  id: string;
  title: string;
  createdAt: string;
  updatedAt: string;
  lastMessageAt: string | null;
  lastMessagePreview: string | null;
  lastMessageRole: AskRole | null;
  messageCount?: number;
}

export interface AskSourceRecording {
  recordingId: string;
  title: string;
  relevanceScore: number;
  snippet: string;
  date: string;
  speakers: string | null;
  gradientData?: Record<string, unknown>;
}

export interface AskSourceTag {
  tagId: string;
  name: string;
  color: string | null;
}

export interface AskSourceSpeaker {
  speakerId: string;
  name: string;
}

export interface AskToolInvocation {
  toolId: string;
  toolName: string;
  arguments?: Record<string, unknown>;
  status?: string;
  result?: unknown;
  startTime?: string;
  endTime?: string;
  duration?: number;
}

export interface AskToolResults {
  invocations: AskToolInvocation[];
  results: unknown[];
}

export interface AskMessage {
  id: string;
  sessionId: string;
  role: AskRole;
  content: string;
  createdAt?: string;
  updatedAt?: string;
  error?: string;
  feedback?: AskFeedback;
  sourceRecordings?: AskSourceRecording[];
  sourceTags?: AskSourceTag[];
  sourceSpeakers?: AskSourceSpeaker[];
  toolsUsed?: string[];
  toolResults?: AskToolResults;
  toolCalls?: unknown[];
  toolCallId?: string;
  isStreaming?: boolean;
}

export interface AskSessionPage {
  sessions: AskSession[];
  pagination: { total: number; hasMore: boolean; nextOffset: number };
}

export interface AskStreamError {
  code?: string;
  message: string;
  limit?: number;
  currentUsage?: number;
}

export interface AskSources {
  sources?: AskSourceRecording[];
  sourceTags?: AskSourceTag[];
  sourceSpeakers?: AskSourceSpeaker[];
}

export interface AskStreamCallbacks {
  onChunk: (text: string) => void;
  onSessionLinked?: (sessionId: string) => void;
  onTitleGenerated?: (sessionId: string, title: string) => void;
  onSources?: (sources: AskSources) => void;
  onToolStarted?: (invocation: AskToolInvocation) => void;
  onToolFinished?: (invocation: AskToolInvocation) => void;
  onCompleted?: (result: { messageId: string | undefined }) => void;
  onError?: (error: AskStreamError | Error) => void;
}

export interface AskDateFilters {
  dateFrom?: string;
  dateTo?: string;
}

export type AskDateFilter =
  "today" | "last_week" | "last_month" | "last_3_months" | "last_year" | "all_time";

export const TOKEN_LIMIT_EXCEEDED = "TOKEN_LIMIT_EXCEEDED";
