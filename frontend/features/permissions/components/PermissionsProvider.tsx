import { isDesktopShell } from "@shell";
import { isCancelledError, useQueryClient } from "@tanstack/react-query";
import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { permissionStatusQueryOptions } from "../api/check-permission-status";
import { openSystemSettings } from "../api/open-system-settings";
import { requestPermission as requestPermissionCommand } from "../api/request-permission";
import { usePermissionAnswers, type PermissionAnswers } from "../hooks/usePermissionAnswers";
import { PermissionsContext, type PermissionsContextValue } from "../hooks/usePermissions";
import { usePlatformInfo } from "../hooks/usePlatformInfo";
import { missingCriticalPermissions } from "../lib/critical-permissions";
import {
  initialPermissionEntries,
  PERMISSION_POLLING,
  PERMISSION_TYPES,
} from "../lib/permission-definitions";
import { PermissionPolling } from "../lib/permission-polling";
import { unavailableText } from "../lib/unavailable-text";
import type {
  PermissionEntries,
  PermissionEntryStatus,
  PermissionStatus,
  PermissionType,
} from "../lib/permission-types";

// A plain browser has no operating-system permissions to ask for.
const BROWSER_ANSWER: PermissionStatus = {
  status: "granted",
  can_request: false,
  requires_settings: false,
};

interface EntryFlags {
  /** Visible checks under way; the entry shows "checking" while there is one. */
  visibleChecks: number;
  isRequesting: boolean;
  error: string | null;
}

type FlagsByType = Record<PermissionType, EntryFlags>;

function initialFlags(): FlagsByType {
  const flags = {} as FlagsByType;
  PERMISSION_TYPES.forEach((type) => {
    flags[type] = { visibleChecks: 0, isRequesting: false, error: null };
  });
  return flags;
}

function entriesFrom(answers: PermissionAnswers, flags: FlagsByType): PermissionEntries {
  const entries = initialPermissionEntries();
  PERMISSION_TYPES.forEach((type) => {
    const state = answers[type];
    const answer = state?.data;
    const { visibleChecks, isRequesting, error } = flags[type];
    // The newest answer wins: a failure counts only when it came after the last status.
    const failedLast = state !== undefined && state.errorUpdatedAt > state.dataUpdatedAt;
    entries[type] = {
      type,
      status:
        visibleChecks > 0
          ? "checking"
          : failedLast
            ? "error"
            : (answer?.status ?? entries[type].status),
      isRequesting,
      error,
      unavailable: answer?.reason ? unavailableText(answer.reason) : null,
    };
  });
  return entries;
}

/**
 * The one owner of permission state. The native answers live in the server-state cache (and go
 * with it at sign-out); this keeps only what the user's own actions add: visible checks, requests
 * under way and the last failure's text.
 */
export function PermissionsProvider({ children }: { children: ReactNode }) {
  const [desktop] = useState(isDesktopShell);
  const { platform, loading } = usePlatformInfo();
  const queryClient = useQueryClient();
  const answers = usePermissionAnswers(queryClient);
  const [flags, setFlags] = useState(initialFlags);
  const permissions = useMemo(() => entriesFrom(answers, flags), [answers, flags]);
  const latest = useRef(permissions);
  const [polling] = useState(() => new PermissionPolling());

  useEffect(() => {
    latest.current = permissions;
  }, [permissions]);
  useEffect(() => () => void polling.stopAll(), [polling]);

  const updateFlags = useCallback(
    (type: PermissionType, patch: (flags: EntryFlags) => Partial<EntryFlags>) => {
      setFlags((all) => ({ ...all, [type]: { ...all[type], ...patch(all[type]) } }));
    },
    [],
  );

  const patchFlags = useCallback(
    (type: PermissionType, patch: Partial<EntryFlags>) => updateFlags(type, () => patch),
    [updateFlags],
  );

  const checkPermission = useCallback(
    async (type: PermissionType, silent = false): Promise<PermissionStatus> => {
      if (!desktop) return BROWSER_ANSWER;
      if (!silent)
        updateFlags(type, (flags) => ({ visibleChecks: flags.visibleChecks + 1, error: null }));
      try {
        // Joins a check of this type that is still unanswered, so every caller gets an answer
        // and none lands in the cache after a newer one.
        const options = permissionStatusQueryOptions(type);
        const answer = await queryClient.fetchQuery(options).catch((error: unknown) => {
          // The cache was wiped (sign-out) under this check: ask again rather than fail the caller.
          if (isCancelledError(error)) return queryClient.fetchQuery(options);
          throw error;
        });
        patchFlags(type, { error: null });
        return answer;
      } catch (error) {
        patchFlags(type, { error: String(error) });
        throw error;
      } finally {
        if (!silent) updateFlags(type, (flags) => ({ visibleChecks: flags.visibleChecks - 1 }));
      }
    },
    [desktop, queryClient, updateFlags, patchFlags],
  );

  const followUp = useCallback(
    async (
      type: PermissionType,
      initialStatus: PermissionEntryStatus | undefined,
      command: (type: PermissionType) => Promise<void>,
      failureLog: string,
    ) => {
      if (!desktop) return;
      const baseline = initialStatus ?? latest.current[type].status;
      patchFlags(type, { isRequesting: true, error: null });
      try {
        await command(type);
      } catch (error) {
        console.error(failureLog, error);
        patchFlags(type, { isRequesting: false, error: String(error) });
        return;
      }
      if (!PERMISSION_POLLING[type]) {
        patchFlags(type, { isRequesting: false });
        return;
      }
      polling.start(type, () => checkPermission(type, true), {
        initialStatus: baseline,
        onStop: () => patchFlags(type, { isRequesting: false }),
      });
    },
    [desktop, polling, checkPermission, patchFlags],
  );

  const requestPermission = useCallback(
    (type: PermissionType, initialStatus?: PermissionEntryStatus) =>
      followUp(
        type,
        initialStatus,
        requestPermissionCommand,
        `Failed to request ${type} permission:`,
      ),
    [followUp],
  );

  const openSettings = useCallback(
    (type: PermissionType, initialStatus?: PermissionEntryStatus) =>
      followUp(type, initialStatus, openSystemSettings, `Failed to open settings for ${type}:`),
    [followUp],
  );

  const stopAllPolling = useCallback(() => {
    polling.stopAll().forEach((type) => patchFlags(type, { isRequesting: false }));
  }, [polling, patchFlags]);

  const value = useMemo<PermissionsContextValue>(
    () => ({
      permissions,
      platform,
      loading,
      checkPermission,
      requestPermission,
      openSettings,
      stopAllPolling,
      hasCriticalPermissions: () =>
        missingCriticalPermissions(permissions, platform?.name).length === 0,
      getMissingCriticalPermissions: () => missingCriticalPermissions(permissions, platform?.name),
    }),
    [
      permissions,
      platform,
      loading,
      checkPermission,
      requestPermission,
      openSettings,
      stopAllPolling,
    ],
  );

  return <PermissionsContext.Provider value={value}>{children}</PermissionsContext.Provider>;
}
