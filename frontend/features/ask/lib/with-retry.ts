/** Tries `work` up to three times, waiting 400 ms times the attempt number between tries. */
export async function withRetry<T>(
  work: () => Promise<T>,
  wait: (ms: number) => Promise<void> = (ms) => new Promise((done) => setTimeout(done, ms)),
): Promise<T> {
  let last: unknown;
  for (let attempt = 1; attempt <= 3; attempt += 1) {
    try {
      return await work();
    } catch (error) {
      last = error;
      if (attempt < 3) await wait(400 * attempt);
    }
  }
  throw last instanceof Error ? last : new Error("Unable to complete Ask Murvel request.");
}
