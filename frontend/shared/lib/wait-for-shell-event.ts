import { listen } from "@shell";

/**
 * Listens for `event` and resolves true when it arrives, false after `timeoutMs`. The listener
 * is in place once this resolves, so the caller can trigger the event after it.
 */
export async function subscribeOnce(
  event: string,
  timeoutMs: number,
): Promise<{ arrived: Promise<boolean>; cancel(): void }> {
  let settle: (arrived: boolean) => void = () => undefined;
  const arrived = new Promise<boolean>((resolve) => (settle = resolve));
  const stop = await listen(event, () => settle(true));
  const timer = setTimeout(() => settle(false), timeoutMs);
  const finish = () => {
    clearTimeout(timer);
    stop();
  };
  void arrived.then(finish);
  return {
    arrived,
    cancel() {
      settle(false);
    },
  };
}
