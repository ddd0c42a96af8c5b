// The user's organisation, members and invitations, kept in local storage for five minutes
// because many screens ask for it; a stale copy still answers when the backend cannot.
import type { NetworkRequester } from "../../../shared/api/network-requester";
import { networkRequester } from "../../../shared/api/requester";

export const ORGANIZATION_CACHE_KEY = "murvel-org-current-cache";
export const ORGANIZATION_CACHE_TTL_MS = 5 * 60 * 1000;

export interface CurrentOrganization {
  organization?: { id: string; name: string; role: "owner" | "admin" | "member" } | null;
  members: unknown[];
  invites: unknown[];
}

interface CacheEntry {
  fetchedAt: number;
  data: CurrentOrganization;
}

export interface FetchOrganizationOptions {
  ttlMs?: number;
  forceRefresh?: boolean;
  allowStaleOnError?: boolean;
  requester?: NetworkRequester;
  now?: () => number;
}

// Local storage can be missing or throw (private modes, locked-down web views): no cache then.
function storage(): Storage | null {
  try {
    return typeof localStorage === "undefined" ? null : localStorage;
  } catch {
    return null;
  }
}

function readEntry(): CacheEntry | null {
  try {
    const text = storage()?.getItem(ORGANIZATION_CACHE_KEY);
    if (!text) return null;
    const entry = JSON.parse(text) as unknown;
    if (
      entry !== null &&
      typeof entry === "object" &&
      typeof (entry as CacheEntry).fetchedAt === "number" &&
      "data" in entry
    ) {
      return entry as CacheEntry;
    }
  } catch {
    // An unreadable entry is no entry.
  }
  return null;
}

// Screens that open together ask at once: they share the request in flight.
const inFlight = new Map<NetworkRequester, Promise<CurrentOrganization>>();

export function clearOrganizationCache(): void {
  // A request of the user who leaves neither answers the next one nor fills the cache.
  inFlight.clear();
  storage()?.removeItem(ORGANIZATION_CACHE_KEY);
}

function requestOrganization(
  requester: NetworkRequester,
  now: () => number,
): Promise<CurrentOrganization> {
  const running = inFlight.get(requester);
  if (running) return running;
  const request = requester
    .get<CurrentOrganization>("/api/v1/organization/current")
    .then(({ data }) => {
      if (inFlight.get(requester) !== request) return data;
      try {
        storage()?.setItem(
          ORGANIZATION_CACHE_KEY,
          JSON.stringify({ fetchedAt: now(), data } satisfies CacheEntry),
        );
      } catch (error) {
        console.warn("[Organization] Could not cache the organisation:", error);
      }
      return data;
    })
    .finally(() => {
      if (inFlight.get(requester) === request) inFlight.delete(requester);
    });
  inFlight.set(requester, request);
  return request;
}

export async function fetchCurrentOrganization(
  options: FetchOrganizationOptions = {},
): Promise<CurrentOrganization> {
  const {
    ttlMs = ORGANIZATION_CACHE_TTL_MS,
    forceRefresh = false,
    allowStaleOnError = true,
    requester = networkRequester,
    now = Date.now,
  } = options;
  const entry = readEntry();
  if (!forceRefresh && entry && now() - entry.fetchedAt < Math.max(0, ttlMs)) return entry.data;
  try {
    return await requestOrganization(requester, now);
  } catch (error) {
    if (entry && allowStaleOnError) return entry.data;
    throw error;
  }
}
