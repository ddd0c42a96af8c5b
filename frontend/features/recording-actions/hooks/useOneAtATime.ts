import { useRef, useState } from "react";
import { toastError } from "../../../shared/lib/toasts";

export interface TaskFailure {
  /** The console line beside the error. */
  log: string;
  /** What the user is told. */
  toast: string;
}

/**
 * Runs one task of a kind at a time: a second press while one runs is dropped. `running` names
 * the task under way; a failure is logged and told.
 */
export function useOneAtATime<K>(failure: TaskFailure) {
  const [running, setRunning] = useState<K | null>(null);
  const busy = useRef(false);
  const run = async (key: K, task: () => Promise<void>) => {
    if (busy.current) return;
    busy.current = true;
    setRunning(key);
    try {
      await task();
    } catch (error) {
      console.error(failure.log, error);
      toastError(failure.toast);
    } finally {
      busy.current = false;
      setRunning(null);
    }
  };
  return { running, run };
}
