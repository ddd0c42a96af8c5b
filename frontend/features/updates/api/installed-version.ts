import { queryOptions } from "@tanstack/react-query";
import { platformQueryKeys } from "../../../shared/query/query-keys";
import type { AppUpdater } from "./app-updater";

/** The running build's version: read once per run, since only a restart changes it. */
export function installedVersionQueryOptions(updater: AppUpdater) {
  return queryOptions({
    queryKey: platformQueryKeys.installedVersion,
    queryFn: () => updater.installedVersion(),
    staleTime: Infinity,
    gcTime: Infinity,
    retry: false,
  });
}
