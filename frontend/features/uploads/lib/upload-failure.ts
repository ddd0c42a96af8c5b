// What a failed upload attempt means for its job. Failures are told apart by the HTTP status
// they carry, never by digits that happen to appear in a message (a recording id or a path
// may well contain "404").

export const MAX_ATTEMPTS = 5;
export const BASE_RETRY_DELAY_MS = 30_000;
export const MAX_RETRY_DELAY_MS = 600_000;

/** min(30 s x 2^attempts, 600 s). */
export function retryDelayMs(attempts: number): number {
  return Math.min(BASE_RETRY_DELAY_MS * 2 ** attempts, MAX_RETRY_DELAY_MS);
}

/** The step of an attempt a failure came from. */
export type UploadStep = "create" | "presign" | "upload" | "local";

export type FailureVerdict =
  /** Counts as an attempt; another follows after the back-off while attempts remain. */
  | "retry"
  /** Ends the job at once: the request itself is wrong or not allowed. */
  | "final"
  /** The computer is offline: no attempt is used, the job waits for the connection. */
  | "offline"
  /** The storage refused the presigned URL: ask for a fresh one before giving up. */
  | "refresh-url"
  /** The backend already has the recording. */
  | "exists";

const FINAL_STATUSES = new Set([400, 401, 403, 404]);
const STORAGE_STATUS = /^S3 upload failed with status (\d{3})\b/;

/** The HTTP status a failure carries: the requester's `status`, or the upload command's answer. */
export function failureStatus(error: unknown): number | null {
  if (typeof error === "object" && error !== null && "status" in error) {
    const status = (error as { status: unknown }).status;
    if (typeof status === "number" && status >= 100) return status;
  }
  const match = STORAGE_STATUS.exec(typeof error === "string" ? error : "");
  return match ? Number(match[1]) : null;
}

export function classifyFailure(
  error: unknown,
  step: UploadStep,
  online: boolean,
  urlAlreadyRefreshed: boolean,
): FailureVerdict {
  const status = failureStatus(error);
  if (status === null) return online ? "retry" : "offline";
  if (step === "create" && status === 409) return "exists";
  if (step === "upload" && status === 403 && !urlAlreadyRefreshed) return "refresh-url";
  return FINAL_STATUSES.has(status) ? "final" : "retry";
}

/** The text of a failure: an error's message, or a rejected command's own text. */
export function failureMessage(error: unknown): string {
  if (error instanceof Error) return error.message;
  if (typeof error === "object" && error !== null && "message" in error)
    return String((error as { message: unknown }).message);
  return String(error);
}

/**
 * Removes the query of every URL in a text: a presigned URL's query is its signature, which
 * must reach neither a log nor the database.
 */
export function redactSignedUrls(text: string): string {
  return text.replace(/\b(https?:\/\/[^\s?#)"'<>]*)[?#][^\s)"'<>]*/gi, "$1?…");
}
