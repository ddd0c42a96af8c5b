import type { PlatformInfo } from "./permission-types";

export const BROWSER_PLATFORM: PlatformInfo = {
  name: "browser",
  version: "",
  display_name: "Browser",
};

export function isMacOS(platformName: string | undefined | null): boolean {
  return platformName === "macos";
}

/**
 * Stands in when `get_platform_info` fails, so the pages that wait for a platform still show.
 * This build runs on Windows and Linux only, so it never guesses macOS, whose branch would
 * demand permissions that do not exist here.
 */
export function fallbackPlatform(userAgent: string): PlatformInfo {
  return /Windows/i.test(userAgent)
    ? { name: "windows", version: "", display_name: "Windows" }
    : { name: "linux", version: "", display_name: "Linux" };
}
