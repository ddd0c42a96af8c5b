// Everything one user leaves on this computer, removed at sign-out or when another user signs
// in. Recordings that have not reached the server stay (see wipeLocalTables).
import { queryClient } from "../../../shared/query/query-client";
import { clearBrowserStores } from "../../../shared/local-cache/browser-cache";
import { clearOrganizationCache } from "./current-organization";
import { networkRequester } from "../../../shared/api/requester";
import { wipeLocalTables } from "./wipe-local-tables";
import { PENDING_EDITS_PREFIX } from "../../../shared/pending-edits";

/** Per-user local-storage keys. A feature that adds one adds it here. */
export const USER_STORAGE_KEYS = [
  "hasCompletedOnboarding",
  "murvel-auto-check-updates",
  "murvel-meeting-detection-enabled",
  "murvel-meeting-detection-muted-platforms",
  "murvel-meeting-auto-record-enabled",
  "murvel_hideCompletedTasks",
  "murvel-muted-apps",
  "pendingInviteToken",
  "pendingInviteTokenExpiresAt",
  "murvel-sidebar-collapsed",
  "murvel-ask-murvel-tool-debug",
  "murvel-ask-murvel-sidebar-collapsed",
  "murvel-debug-logs",
  "murvel-org-current-cache",
];

export const USER_STORAGE_PREFIXES = [
  "murvel_ephemeral_chat_",
  "murvel:speakers:",
  PENDING_EDITS_PREFIX,
];

function removeUserStorageKeys(): void {
  USER_STORAGE_KEYS.forEach((key) => localStorage.removeItem(key));
  // Collected first: removing while walking the indexes would skip keys.
  const prefixed: string[] = [];
  for (let index = 0; index < localStorage.length; index += 1) {
    const key = localStorage.key(index);
    if (key && USER_STORAGE_PREFIXES.some((prefix) => key.startsWith(prefix))) prefixed.push(key);
  }
  prefixed.forEach((key) => localStorage.removeItem(key));
}

/** Never fails: a step that fails ends the wipe there, and sign-out goes on regardless. */
export async function clearLocalUserData(): Promise<void> {
  try {
    networkRequester.clearTokenCache();
    queryClient.clear();
    clearOrganizationCache();
    await wipeLocalTables();
    await clearBrowserStores();
    removeUserStorageKeys();
    sessionStorage.clear();
  } catch (error) {
    console.warn("Failed to clear local data on sign out:", error);
  }
}
