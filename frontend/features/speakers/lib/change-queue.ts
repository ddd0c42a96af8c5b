// One queue per recording for every change to its transcript. A change starts only when the
// one before it has ended, so it takes its starting copy after that one's success or rollback:
// a failed earlier change can never put back a copy that predates a later successful one.

interface RecordingQueue {
  tail: Promise<unknown>;
  waiting: number;
}

const queues = new Map<string, RecordingQueue>();
const drainListeners = new Set<(recordingId: string) => void>();

export function enqueueTranscriptChange<T>(
  recordingId: string,
  change: () => Promise<T>,
): Promise<T> {
  const queue = queues.get(recordingId) ?? { tail: Promise.resolve(), waiting: 0 };
  queues.set(recordingId, queue);
  queue.waiting += 1;
  const result = queue.tail.then(change);
  queue.tail = result
    .catch(() => undefined)
    .finally(() => {
      queue.waiting -= 1;
      if (queue.waiting > 0) return;
      queues.delete(recordingId);
      drainListeners.forEach((listener) => listener(recordingId));
    });
  return result;
}

/** Whether a change of the recording's transcript runs or waits. */
export const isTranscriptChangeRunning = (recordingId: string) =>
  (queues.get(recordingId)?.waiting ?? 0) > 0;

/** Called each time a recording's queue has run empty. */
export function onTranscriptQueueDrained(listener: (recordingId: string) => void): () => void {
  drainListeners.add(listener);
  return () => drainListeners.delete(listener);
}
