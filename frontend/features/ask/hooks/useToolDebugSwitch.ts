import { useEffect, useState } from "react";

export const TOOL_DEBUG_KEY = "murvel-ask-murvel-tool-debug";
export const TOOL_DEBUG_EVENT = "askMurvelToolDebugChanged";

function readSwitch(): boolean {
  try {
    return localStorage.getItem(TOOL_DEBUG_KEY) === "true";
  } catch {
    return false;
  }
}

/** Whether answers show their tool calls; only read here, set by whoever debugs. */
export function useToolDebugSwitch(): boolean {
  const [enabled, setEnabled] = useState(readSwitch);
  useEffect(() => {
    const onChange = (event: Event) => {
      const detail = (event as CustomEvent<{ enabled?: unknown } | undefined>).detail;
      setEnabled(typeof detail?.enabled === "boolean" ? detail.enabled : readSwitch());
    };
    const onStorage = (event: StorageEvent) => {
      if (event.key === TOOL_DEBUG_KEY) setEnabled(event.newValue === "true");
    };
    window.addEventListener(TOOL_DEBUG_EVENT, onChange);
    window.addEventListener("storage", onStorage);
    return () => {
      window.removeEventListener(TOOL_DEBUG_EVENT, onChange);
      window.removeEventListener("storage", onStorage);
    };
  }, []);
  return enabled;
}
