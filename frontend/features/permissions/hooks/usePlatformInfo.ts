import { isDesktopShell } from "@shell";
import { useEffect, useRef, useState } from "react";
import { getPlatformInfo } from "../api/get-platform-info";
import type { PlatformInfo } from "../lib/permission-types";
import { BROWSER_PLATFORM, fallbackPlatform } from "../lib/platform";

interface PlatformState {
  platform: PlatformInfo | null;
  loading: boolean;
}

/** Asks the native side once per mount; a plain browser knows its platform at once. */
export function usePlatformInfo(): PlatformState {
  const [state, setState] = useState<PlatformState>(() =>
    isDesktopShell()
      ? { platform: null, loading: true }
      : { platform: BROWSER_PLATFORM, loading: false },
  );
  const asked = useRef(false);

  useEffect(() => {
    if (!isDesktopShell() || asked.current) return;
    asked.current = true;
    getPlatformInfo().then(
      (platform) => setState({ platform, loading: false }),
      (error: unknown) => {
        console.error("Failed to load platform info:", error);
        setState({ platform: fallbackPlatform(navigator.userAgent), loading: false });
      },
    );
  }, []);

  return state;
}
