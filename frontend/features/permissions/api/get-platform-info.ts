import { invoke } from "@shell";
import type { PlatformInfo } from "../lib/permission-types";

/** Rejects unless the answer names a platform, so callers can fall back instead of waiting. */
export async function getPlatformInfo(): Promise<PlatformInfo> {
  const answer = await invoke<Partial<PlatformInfo> | null>("get_platform_info");
  if (typeof answer?.name !== "string")
    throw `get_platform_info answered ${JSON.stringify(answer)}`;
  return answer as PlatformInfo;
}
