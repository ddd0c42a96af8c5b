import { reconcileLocalRecordings } from "./local-recording-store";
import { getLatestOperationForRecording, resetOperationForRetry } from "./upload-queue-db";
import { triggerProcessing } from "./upload-queue-worker";

/**
 * The user's Retry on a recording that did not upload: a fresh series of attempts, due now.
 * A recording left without a job gets one.
 */
export async function retryUpload(recordingId: string): Promise<void> {
  const operation = await getLatestOperationForRecording(recordingId);
  if (operation && operation.status !== "processing") await resetOperationForRetry(operation.id);
  if (!operation) await reconcileLocalRecordings();
  await triggerProcessing();
}
