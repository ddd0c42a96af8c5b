import { invoke } from "@shell";
import { queryOptions } from "@tanstack/react-query";
import { permissionQueryKeys } from "../../../shared/query/query-keys";
import type { PermissionStatus, PermissionType } from "../lib/permission-types";

export function checkPermissionStatus(permission: PermissionType): Promise<PermissionStatus> {
  return invoke<PermissionStatus>("check_permission_status", { permission });
}

/**
 * Read with `fetchQuery`: every check asks the native side again, except that a check started
 * while another of the same type is unanswered shares that one's answer, so answers land in the
 * cache in the order they were asked for.
 */
export function permissionStatusQueryOptions(permission: PermissionType) {
  return queryOptions({
    queryKey: permissionQueryKeys.status(permission),
    queryFn: async () => {
      try {
        return await checkPermissionStatus(permission);
      } catch (error) {
        console.error(`Failed to check ${permission} permission:`, error);
        throw error;
      }
    },
    staleTime: 0,
    // Nothing observes these queries (the provider reads the cache itself): keep them anyway.
    gcTime: Infinity,
    retry: false,
  });
}
