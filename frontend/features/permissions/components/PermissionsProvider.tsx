import { isDesktopShell } from "@shell";
import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { checkPermissionStatus } from "../api/check-permission-status";
import { openSystemSettings } from "../api/open-system-settings";
import { requestPermission as requestPermissionCommand } from "../api/request-permission";
import { PermissionsContext, type PermissionsContextValue } from "../hooks/usePermissions";
import { usePlatformInfo } from "../hooks/usePlatformInfo";
import { missingCriticalPermissions } from "../lib/critical-permissions";
import { initialPermissionEntries, PERMISSION_POLLING } from "../lib/permission-definitions";
import { PermissionPolling } from "../lib/permission-polling";
import { unavailableText } from "../lib/unavailable-text";
import type {
  PermissionEntry,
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

interface CheckToken {
  cancelled: boolean;
}

/** The one owner of permission state: entries, the platform, checks, requests and polling. */
export function PermissionsProvider({ children }: { children: ReactNode }) {
  const [desktop] = useState(isDesktopShell);
  const { platform, loading } = usePlatformInfo();
  const [permissions, setPermissions] = useState(initialPermissionEntries);
  const latest = useRef(permissions);
  const [checkTokens] = useState(() => new Map<PermissionType, CheckToken>());
  const [polling] = useState(() => new PermissionPolling());

  useEffect(() => {
    latest.current = permissions;
  }, [permissions]);
  useEffect(() => () => void polling.stopAll(), [polling]);

  const updateEntry = useCallback((type: PermissionType, patch: Partial<PermissionEntry>) => {
    setPermissions((entries) => ({ ...entries, [type]: { ...entries[type], ...patch } }));
  }, []);

  const checkPermission = useCallback(
    async (type: PermissionType, silent = false): Promise<PermissionStatus> => {
      if (!desktop) return BROWSER_ANSWER;
      // Only the newest check of a type may write its entry; older answers still reach their callers.
      const previous = checkTokens.get(type);
      if (previous) previous.cancelled = true;
      const token: CheckToken = { cancelled: false };
      checkTokens.set(type, token);
      if (!silent) updateEntry(type, { status: "checking", error: null });
      try {
        const answer = await checkPermissionStatus(type);
        if (!token.cancelled) {
          updateEntry(type, {
            status: answer.status,
            error: null,
            unavailable: answer.reason ? unavailableText(answer.reason) : null,
          });
        }
        return answer;
      } catch (error) {
        if (!token.cancelled) {
          console.error(`Failed to check ${type} permission:`, error);
          updateEntry(type, { status: "error", error: String(error) });
        }
        throw error;
      } finally {
        if (checkTokens.get(type) === token) checkTokens.delete(type);
      }
    },
    [desktop, checkTokens, updateEntry],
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
      updateEntry(type, { isRequesting: true, error: null });
      try {
        await command(type);
      } catch (error) {
        console.error(failureLog, error);
        updateEntry(type, { isRequesting: false, error: String(error) });
        return;
      }
      if (!PERMISSION_POLLING[type]) {
        updateEntry(type, { isRequesting: false });
        return;
      }
      polling.start(type, () => checkPermission(type, true), {
        initialStatus: baseline,
        onStop: () => updateEntry(type, { isRequesting: false }),
      });
    },
    [desktop, polling, checkPermission, updateEntry],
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
    polling.stopAll().forEach((type) => updateEntry(type, { isRequesting: false }));
  }, [polling, updateEntry]);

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
