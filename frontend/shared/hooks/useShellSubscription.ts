import type { UnlistenFn } from "@shell";
import { useEffect } from "react";

/**
 * Holds a subscription to the shell while mounted; one that answers after unmount is dropped at
 * once. A failure to subscribe is logged as a warning after `failure`. Pass null to hold none.
 */
export function useShellSubscription(
  subscribe: (() => Promise<UnlistenFn>) | null,
  failure: string,
): void {
  useEffect(() => {
    if (!subscribe) return;
    let active = true;
    let unlisten: UnlistenFn | undefined;
    subscribe()
      .then((stop) => (active ? (unlisten = stop) : stop()))
      .catch((error: unknown) => console.warn(`${failure}:`, error));
    return () => {
      active = false;
      unlisten?.();
    };
  }, [subscribe, failure]);
}
