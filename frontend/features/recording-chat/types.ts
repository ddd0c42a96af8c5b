export interface RecordingChatSession {
  id: string;
  userId: string;
  recordingId: string;
  title: string | null;
  lastMessageAt: Date;
  createdAt: Date;
  updatedAt: Date;
}

export type RecordingChatRole = "user" | "assistant";

export interface RecordingChatMessage {
  id: string;
  sessionId: string;
  role: RecordingChatRole;
  content: string;
  error?: string;
  createdAt: Date;
  updatedAt: Date;
  /** Client only: the answer is still arriving. */
  isStreaming?: boolean;
}

export interface RecordingChatStreamCallbacks {
  onChunk: (text: string) => void;
  onCompleted: (result: { messageId: string | null | undefined }) => void;
  onError: (error: { message: string; code?: string }) => void;
}
