import type { QueryClient, QueryState } from "@tanstack/react-query";
import { useCallback, useRef, useSyncExternalStore } from "react";
import { permissionStatusQueryOptions } from "../api/check-permission-status";
import { PERMISSION_TYPES } from "../lib/permission-definitions";
import type { PermissionStatus, PermissionType } from "../lib/permission-types";

export type PermissionAnswers = Record<
  PermissionType,
  QueryState<PermissionStatus, unknown> | undefined
>;

function sameAnswers(a: PermissionAnswers, b: PermissionAnswers): boolean {
  return PERMISSION_TYPES.every((type) => a[type] === b[type]);
}

/**
 * The cached check answers of every permission type. Read from the cache itself rather than
 * through observers, so that a wiped cache (sign-out) shows at once and no check runs on its own.
 */
export function usePermissionAnswers(client: QueryClient): PermissionAnswers {
  const last = useRef<PermissionAnswers | null>(null);
  const subscribe = useCallback(
    (onChange: () => void) => client.getQueryCache().subscribe(() => onChange()),
    [client],
  );
  const read = useCallback(() => {
    const answers = {} as PermissionAnswers;
    PERMISSION_TYPES.forEach((type) => {
      answers[type] = client.getQueryState(permissionStatusQueryOptions(type).queryKey);
    });
    // The same object while nothing changed: a new one on every read would render forever.
    if (last.current && sameAnswers(last.current, answers)) return last.current;
    last.current = answers;
    return answers;
  }, [client]);
  return useSyncExternalStore(subscribe, read);
}
