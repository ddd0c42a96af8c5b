import { describe, expect, it } from "vitest";
import { NetworkRequesterError } from "../../../shared/api/network-requester";
import { classifyFailure, redactSignedUrls, retryDelayMs, type UploadStep } from "./upload-failure";

const api = (status: number) =>
  new NetworkRequesterError(`POST /api/v1/recordings failed with status ${status}`, status);
const storage = (status: string) => `S3 upload failed with status ${status}: <Error/>`;

describe("classifyFailure", () => {
  const cases: [string, unknown, UploadStep, boolean, boolean, string][] = [
    ["create answers 500", api(500), "create", true, false, "retry"],
    ["create answers 409", api(409), "create", true, false, "exists"],
    ["create answers 401 after the token refresh", api(401), "create", true, false, "final"],
    ["presign answers 404", api(404), "presign", true, false, "final"],
    ["presign answers 429", api(429), "presign", true, false, "retry"],
    [
      "the requester could not reach the backend",
      new NetworkRequesterError("Network request failed: x", 0),
      "create",
      true,
      false,
      "retry",
    ],
    [
      "the same while offline",
      new NetworkRequesterError("Network request failed: x", 0),
      "create",
      false,
      false,
      "offline",
    ],
    ["the storage answers 403", storage("403 Forbidden"), "upload", true, false, "refresh-url"],
    [
      "the storage answers 403 with a fresh URL",
      storage("403 Forbidden"),
      "upload",
      true,
      true,
      "final",
    ],
    ["the storage answers 503", storage("503 Service Unavailable"), "upload", true, false, "retry"],
    ["the storage answers 400", storage("400 Bad Request"), "upload", true, false, "final"],
    [
      "a stalled upload",
      "Upload request failed: Operation too slow",
      "upload",
      true,
      false,
      "retry",
    ],
    [
      "the same while offline",
      "Upload request failed: Couldn't connect",
      "upload",
      false,
      false,
      "offline",
    ],
    [
      "codes only by chance in the text",
      "Failed to open file '/d/404/401-403.wav': gone",
      "upload",
      true,
      false,
      "retry",
    ],
    [
      "a missing audio file with 400 in its id",
      new Error("Audio file not found: /x/rec-400.wav"),
      "local",
      true,
      false,
      "retry",
    ],
  ];
  it.each(cases)("%s → %s", (_what, error, step, online, refreshed, verdict) => {
    expect(classifyFailure(error, step, online, refreshed)).toBe(verdict);
  });
});

describe("the retry schedule and redaction", () => {
  it.each([
    [1, 60_000],
    [2, 120_000],
    [3, 240_000],
    [4, 480_000],
    [5, 600_000],
    [9, 600_000],
  ])("waits after %d attempts %d ms", (attempts, delay) => {
    expect(retryDelayMs(attempts)).toBe(delay);
  });

  it.each([
    [
      "PUT https://bucket.s3.amazonaws.com/u/recordings/r.wav?X-Amz-Signature=abc&X-Amz-Credential=k failed",
      "PUT https://bucket.s3.amazonaws.com/u/recordings/r.wav?… failed",
    ],
    ["(http://127.0.0.1:9/put?sig=1)", "(http://127.0.0.1:9/put?…)"],
    ["no address here", "no address here"],
  ])("redacts %s", (text, redacted) => {
    expect(redactSignedUrls(text)).toBe(redacted);
  });
});
