// The requests behind the pending edits: a summary's Markdown and a recording's title and
// description. Which failures keep an edit waiting is decided here, in one place.
import { NetworkRequesterError } from "../../../shared/api/network-requester";
import { networkRequester } from "../../../shared/api/requester";
import { pathSegment } from "../../../shared/api/path-segment";
import { recordingAddress, type OrgContext } from "./get-recording-detail";

export async function patchSummaryMarkdown(summarizationId: string, markdown: string) {
  await networkRequester.patch(`/api/v1/summarize/${pathSegment(summarizationId)}/markdown`, {
    body: { markdown },
  });
}

export interface RecordingFieldsAnswer {
  title?: string;
  description?: string | null;
}

export async function putRecordingFields(
  recordingId: string,
  orgContext: OrgContext | null,
  fields: { title: string; description: string | null },
): Promise<RecordingFieldsAnswer> {
  const { data } = await networkRequester.put<RecordingFieldsAnswer>(
    recordingAddress(recordingId, orgContext),
    { body: { title: fields.title.trim(), description: fields.description?.trim() || null } },
  );
  return data ?? {};
}

/**
 * No answer, a server fault, a rate limit or an expired sign-in may pass; anything else the
 * server said about this very edit will not change by sending it again.
 */
export function isRetryableFailure(error: unknown): boolean {
  if (!(error instanceof NetworkRequesterError)) return true;
  const { status } = error;
  return status === 0 || status === 401 || status === 429 || status >= 500;
}

export function failureText(error: unknown): string {
  if (error instanceof NetworkRequesterError) {
    const body = error.data as { error?: unknown } | null;
    if (body && typeof body.error === "string" && body.error) return body.error;
  }
  return error instanceof Error ? error.message : String(error);
}
