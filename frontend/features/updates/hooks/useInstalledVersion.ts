import { useQuery } from "@tanstack/react-query";
import type { AppUpdater } from "../api/app-updater";
import { installedVersionQueryOptions } from "../api/installed-version";

/** Null until known, in a browser, or when the shell cannot tell. */
export function useInstalledVersion(updater: AppUpdater): string | null {
  return useQuery(installedVersionQueryOptions(updater)).data ?? null;
}
