import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createRecordingApi } from "./recording-api";

interface Sent {
  path: string;
  body: unknown;
}

function fakeRequester(answers: unknown[]) {
  const sent: Sent[] = [];
  return {
    sent,
    requester: {
      post: vi.fn(async (path: string, options: { body?: unknown } = {}) => {
        sent.push({ path, body: options.body });
        return { ok: true, status: 200, data: answers.shift() ?? null, headers: new Headers() };
      }),
    } as never,
  };
}

beforeEach(() => {
  vi.spyOn(console, "info").mockImplementation(() => undefined);
  vi.spyOn(console, "error").mockImplementation(() => undefined);
});
afterEach(() => vi.useRealTimers());

describe("the recording API", () => {
  it("encodes the recording id as one path segment of the presign call", async () => {
    const { sent, requester } = fakeRequester([{ signedUrl: "u", fileName: "f", expiresIn: 900 }]);
    const api = createRecordingApi(requester);
    await api.getPresignedUploadUrl("a/../b?c=d#e f", "u1/recordings/x.wav", "audio/wav");
    expect(sent).toEqual([
      {
        path: "/api/v1/storage/a%2F..%2Fb%3Fc%3Dd%23e%20f",
        body: { operation: "upload", fileName: "u1/recordings/x.wav", contentType: "audio/wav" },
      },
    ]);
  });

  it("fails with the Part's texts when a reply has no body", async () => {
    const api = createRecordingApi(fakeRequester([null, null]).requester);
    await expect(api.getPresignedUploadUrl("r", "k", "audio/wav")).rejects.toThrow(
      "Failed to get presigned upload URL",
    );
    await expect(
      api.createRecording({
        recordingId: "r",
        title: "t",
        duration: 1,
        size: 1,
        cloudUrl: "k",
        recordingAt: "now",
      }),
    ).rejects.toThrow("Failed to create recording in database");
  });

  it("uploads directly: create, presign, PUT, with the webm key of a codecs type", async () => {
    const { sent, requester } = fakeRequester([
      { id: "server-id" },
      { signedUrl: "https://s3.example/put?sig=1", fileName: "k", expiresIn: 900 },
    ]);
    const put = vi.fn(async () => new Response(null, { status: 200 }));
    const api = createRecordingApi(requester, put);
    const blob = new Blob([new Uint8Array(10)], { type: "audio/webm;codecs=opus" });

    const result = await api.uploadRecording({
      userId: "u1",
      audioBlob: blob,
      duration: 1_999,
      recordingId: "r1",
    });

    expect(result).toEqual({ recordingId: "server-id", status: "processing" });
    expect(sent[0]?.body).toMatchObject({
      recording_id: "r1",
      duration: 1,
      size: 10,
      cloud_url: "u1/recordings/r1.webm",
    });
    expect((sent[0]?.body as { title: string }).title).toMatch(/^Conversation on /);
    expect(sent[0]?.body).toHaveProperty("gradient_data.themeName");
    expect(sent[1]?.body).toMatchObject({
      fileName: "u1/recordings/r1.webm",
      contentType: "audio/webm;codecs=opus",
    });
    expect(put).toHaveBeenCalledWith(
      "https://s3.example/put?sig=1",
      expect.objectContaining({ method: "PUT" }),
    );
  });

  it("refuses empty audio before any request, and ends a failed PUT at progress 100", async () => {
    const put = vi.fn(async () => new Response("<Error/>", { status: 403 }));
    const api = createRecordingApi(fakeRequester([]).requester, put);
    const progress: number[] = [];

    await expect(
      api.uploadAudioToS3("https://s3/x", new Uint8Array(0), "audio/wav", (p) => progress.push(p)),
    ).rejects.toThrow("Invalid audio buffer length: 0");
    expect(progress).toEqual([]);
    expect(put).not.toHaveBeenCalled();

    await expect(
      api.uploadAudioToS3("https://s3/x", new Uint8Array(3), "audio/wav", (p) => progress.push(p)),
    ).rejects.toThrow("S3 upload failed with status 403");
    expect(progress).toEqual([10, 100]);
  });
});
