import { isRunning, waitFor } from "../e2e/harness/app";

/**
 * Ends a program a run started and is done with: asked first, killed if it has not gone in 30 s.
 * One left running would hold its profile (the next start would only wake it) and share its
 * pages with the next start's, lowering that start's memory figure.
 */
export async function endProcess(pid: number): Promise<void> {
  if (!isRunning(pid)) return;
  process.kill(pid, "SIGTERM");
  await waitFor(() => !isRunning(pid), "the program to end", 30_000).catch(() =>
    process.kill(pid, "SIGKILL"),
  );
}
