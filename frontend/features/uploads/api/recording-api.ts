// Registering a new recording with the backend, asking it for a presigned storage URL, and
// the direct upload used where no native upload exists (an ordinary browser).
import { fetch as shellFetch, isDesktopShell } from "@shell";
import type { NetworkRequester } from "../../../shared/api/network-requester";
import { pathSegment } from "../../../shared/api/path-segment";
import { networkRequester } from "../../../shared/api/requester";
import { generateRandomGradient } from "../lib/gradient";
import { directUploadExtension } from "../lib/mime-extensions";
import { defaultRecordingTitle, newId } from "../lib/recording-names";
import type { GradientData } from "../lib/types";
import { redactSignedUrls } from "../lib/upload-failure";

const TAG = "[DesktopUpload][recording-api]";
const PROGRESS_TICK_MS = 100;

export interface CreateRecordingInput {
  recordingId: string;
  title: string;
  /** Whole seconds. */
  duration: number;
  size: number;
  /** The object key, not a URL. */
  cloudUrl: string;
  recordingAt: string;
  gradientData?: GradientData | null;
}

export interface ServerRecording {
  id: string;
  userId?: string;
  [field: string]: unknown;
}

export interface PresignedUpload {
  signedUrl: string;
  fileName: string;
  expiresIn: number;
}

/** "{userId}/recordings/{recordingId}.{ext}". */
export const storageKey = (userId: string, recordingId: string, extension: string) =>
  `${userId}/recordings/${recordingId}.${extension}`;

type Requester = Pick<NetworkRequester, "post">;
type PutTransport = (url: string, init: RequestInit) => Promise<Response>;

const defaultPut: PutTransport = (url, init) =>
  isDesktopShell() ? shellFetch(url, init) : window.fetch(url, init);

export function createRecordingApi(requester: Requester = networkRequester, put = defaultPut) {
  async function createRecording(input: CreateRecordingInput): Promise<ServerRecording> {
    console.info(`${TAG} createRecording`, input.recordingId);
    const body: Record<string, unknown> = {
      recording_id: input.recordingId,
      title: input.title,
      duration: input.duration,
      size: input.size,
      cloud_url: input.cloudUrl,
      recording_at: input.recordingAt,
    };
    if (input.gradientData) body.gradient_data = input.gradientData;
    const { data } = await requester.post<ServerRecording | null>("/api/v1/recordings", { body });
    if (!data) throw new Error("Failed to create recording in database");
    console.info(`${TAG} createRecording done`, input.recordingId);
    return data;
  }

  async function getPresignedUploadUrl(
    recordingId: string,
    fileName: string,
    contentType: string,
  ): Promise<PresignedUpload> {
    console.info(`${TAG} getPresignedUploadUrl`, recordingId);
    const { data } = await requester.post<PresignedUpload | null>(
      `/api/v1/storage/${pathSegment(recordingId)}`,
      { body: { operation: "upload", fileName, contentType } },
    );
    if (!data) throw new Error("Failed to get presigned upload URL");
    return data;
  }

  async function uploadAudioToS3(
    url: string,
    data: Uint8Array | Blob,
    contentType: string,
    onProgress?: (progress: number) => void,
  ): Promise<void> {
    const size = data instanceof Blob ? data.size : data.byteLength;
    if (!Number.isFinite(size) || size <= 0)
      throw new Error(`Invalid audio buffer length: ${size}`);
    let progress = 10;
    onProgress?.(progress);
    const step = 80 / (Math.max(2, size / 1_048_576) * 10);
    const timer = onProgress
      ? setInterval(() => {
          progress = Math.min(90, progress + step);
          onProgress(Math.round(progress));
        }, PROGRESS_TICK_MS)
      : undefined;
    try {
      const body =
        data instanceof Blob ? data : new Blob([data as BlobPart], { type: contentType });
      const response = await put(url, {
        method: "PUT",
        headers: { "Content-Type": contentType },
        body,
      });
      if (!response.ok) {
        const text = await response.text().catch(() => "");
        console.error(`${TAG} S3 upload failed:`, response.status, text);
        throw new Error(`S3 upload failed with status ${response.status}`);
      }
    } catch (error) {
      console.error(`${TAG} uploadAudioToS3 failed for ${redactSignedUrls(url)}`);
      throw error;
    } finally {
      clearInterval(timer);
      onProgress?.(100);
    }
  }

  async function uploadRecording(options: {
    userId: string;
    audioBlob: Blob;
    duration: number;
    title?: string;
    onProgress?: (progress: number) => void;
    recordingId?: string;
    gradientData?: GradientData;
  }): Promise<{ recordingId: string; status: "processing" }> {
    const id = options.recordingId ?? newId();
    const key = storageKey(options.userId, id, directUploadExtension(options.audioBlob.type));
    const created = await createRecording({
      recordingId: id,
      title: options.title || defaultRecordingTitle(new Date()),
      duration: Math.floor(options.duration / 1000),
      size: options.audioBlob.size,
      cloudUrl: key,
      recordingAt: new Date().toISOString(),
      gradientData: options.gradientData ?? generateRandomGradient(),
    });
    const { signedUrl } = await getPresignedUploadUrl(id, key, options.audioBlob.type);
    await uploadAudioToS3(signedUrl, options.audioBlob, options.audioBlob.type, options.onProgress);
    return { recordingId: created.id, status: "processing" };
  }

  return { createRecording, getPresignedUploadUrl, uploadAudioToS3, uploadRecording };
}

export type RecordingApi = ReturnType<typeof createRecordingApi>;

export const { createRecording, getPresignedUploadUrl, uploadAudioToS3, uploadRecording } =
  createRecordingApi();
