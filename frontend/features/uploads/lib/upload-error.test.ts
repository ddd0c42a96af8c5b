import { describe, expect, it } from "vitest";
import { formatPendingDuration, sanitizeUploadError } from "./upload-error";

const DOMAIN = "amazonaws.com";
const presigned =
  "https://murvel-audio.s3.us-east-1.amazonaws.com/u1/recordings/r1.wav?X-Amz-Credential=AKIA%2F1&X-Amz-Signature=deadbeef";

describe("upload errors as the card shows them", () => {
  it.each([
    [
      "a native error ending with the presigned URL",
      `S3 upload failed with status 403: AccessDenied (${presigned})`,
      "S3 upload failed with status 403: AccessDenied to S3",
    ],
    [
      "a requester error with a method and a path",
      "POST /api/v1/recordings failed with status 500",
      "Failed with status 500",
    ],
    ["only a parenthesised URL", "(https://api.example.com/v1?token=deadbeef)", "Upload failed"],
    [
      "a parenthesised URL of another host",
      "Upload request failed: timeout (http://127.0.0.1:9000/put?sig=1)",
      "Upload request failed: timeout",
    ],
    [
      "a bare URL",
      `Upload request failed: could not reach ${presigned} in time`,
      "Upload request failed: could not reach [URL removed] in time",
    ],
    [
      "a credential without an address",
      "denied: Bearer eyJhbGciOi.abc.def and X-Amz-Signature=deadbeef",
      "Denied: Bearer [redacted] and X-Amz-Signature=[redacted]",
    ],
    ["runs of blanks", "  audio \n\t file   not found ", "Audio file not found"],
  ])("%s", (_, raw, shown) => {
    const cleaned = sanitizeUploadError(raw, DOMAIN)!;
    expect(cleaned).toBe(shown);
    expect(cleaned).not.toContain("deadbeef");
  });

  it("answers null for no text", () => {
    expect(sanitizeUploadError("", DOMAIN)).toBeNull();
    expect(sanitizeUploadError(undefined, DOMAIN)).toBeNull();
  });
});

describe("a pending recording's length", () => {
  it.each([
    [0, "< 1m"],
    [59_999, "< 1m"],
    [60_000, "1m"],
    [3_599_999, "59m"],
    [3_600_000, "1h 00m"],
    [3_900_000, "1h 05m"],
  ])("%i ms is %s", (ms, text) => {
    expect(formatPendingDuration(ms)).toBe(text);
  });
});
