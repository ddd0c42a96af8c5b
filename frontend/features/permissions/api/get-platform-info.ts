import { invoke } from "@shell";
import { queryOptions } from "@tanstack/react-query";
import { platformQueryKeys } from "../../../shared/query/query-keys";
import type { PlatformInfo } from "../lib/permission-types";
import { fallbackPlatform } from "../lib/platform";

/** Rejects unless the answer names a platform, so callers can fall back instead of waiting. */
export async function getPlatformInfo(): Promise<PlatformInfo> {
  const answer = await invoke<Partial<PlatformInfo> | null>("get_platform_info");
  if (typeof answer?.name !== "string")
    throw `get_platform_info answered ${JSON.stringify(answer)}`;
  return answer as PlatformInfo;
}

/** Asked once per run: a failed answer gives the platform the user agent names. */
export function platformInfoQueryOptions() {
  return queryOptions({
    queryKey: platformQueryKeys.info,
    queryFn: () =>
      getPlatformInfo().catch((error: unknown) => {
        console.error("Failed to load platform info:", error);
        return fallbackPlatform(navigator.userAgent);
      }),
    staleTime: Infinity,
    gcTime: Infinity,
    retry: false,
  });
}
