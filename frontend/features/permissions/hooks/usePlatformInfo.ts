import { isDesktopShell } from "@shell";
import { useQuery } from "@tanstack/react-query";
import { platformInfoQueryOptions } from "../api/get-platform-info";
import type { PlatformInfo } from "../lib/permission-types";
import { BROWSER_PLATFORM } from "../lib/platform";

interface PlatformState {
  platform: PlatformInfo | null;
  loading: boolean;
}

/** The native side's answer, asked once per run; a plain browser knows its platform at once. */
export function usePlatformInfo(): PlatformState {
  const desktop = isDesktopShell();
  const { data } = useQuery({ ...platformInfoQueryOptions(), enabled: desktop });
  if (!desktop) return { platform: BROWSER_PLATFORM, loading: false };
  return { platform: data ?? null, loading: data === undefined };
}
