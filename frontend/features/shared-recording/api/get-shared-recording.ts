// Reading a shared recording by its short code or its token: no sign-in, nothing but the link.
import { NetworkRequesterError } from "../../../shared/api/network-requester";
import { networkRequester } from "../../../shared/api/requester";

export interface SharedRecording {
  recording: {
    id: string;
    title?: string | null;
    description?: string | null;
    createdAt?: string | null;
    duration?: number | null;
    speakers?: Record<string, unknown> | null;
  };
  owner: { displayName?: string | null; profileImageUrl?: string | null } | null;
  transcription?: { transcription?: unknown; processingStatus?: string | null } | null;
  summarization?: Record<string, unknown> | null;
}

export type ShareLinkKind = "code" | "token";

export class SharedRecordingError extends Error {
  override name = "SharedRecordingError";
  constructor(
    message: string,
    readonly status: number,
  ) {
    super(message);
  }
}

/** The statuses by which the server says this link is over: its stored chats go with it. */
export const SHARE_ENDED_STATUSES = [401, 404, 410];

function sharedRecordingRequest(kind: ShareLinkKind, value: string) {
  // A code holding "/" or "?" is still one path segment.
  return kind === "code"
    ? networkRequester.get<SharedRecording>(`/api/v1/share/s/${encodeURIComponent(value)}`, {
        auth: false,
      })
    : networkRequester.get<SharedRecording>("/api/v1/share/shared/recording", {
        query: { token: value },
        auth: false,
      });
}

const MISSING: Record<ShareLinkKind, string> = {
  code: "No share code provided",
  token: "No share token provided",
};

export async function getSharedRecording(
  kind: ShareLinkKind,
  value: string,
): Promise<SharedRecording> {
  if (value === "") throw new SharedRecordingError(MISSING[kind], 400);
  try {
    const { data } = await sharedRecordingRequest(kind, value);
    return data;
  } catch (error) {
    console.error(`Failed to fetch shared recording by ${kind}:`, error);
    if (error instanceof NetworkRequesterError) {
      const body = error.data as { error?: unknown } | null;
      const text =
        typeof body?.error === "string" && body.error !== ""
          ? body.error
          : error.message || "Failed to load recording";
      throw new SharedRecordingError(text, error.status);
    }
    throw new SharedRecordingError(
      "Network error. Please check your connection and try again.",
      500,
    );
  }
}
