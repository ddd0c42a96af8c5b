// Every server-state cache key of the app shell, in one place, so invalidations match reads.
export const organizationQueryKeys = {
  current: ["organization", "current"] as const,
};

export const accountProfileQueryKeys = {
  byUser: (uid: string) => ["accountProfile", uid] as const,
};

// The recordings list and the recording detail, which every change of a recording patches or
// invalidates.
export const recordingsQueryKeys = {
  all: ["recordings"] as const,
  infinite: ["recordings", "infinite"] as const,
};

export const recordingDetailQueryKeys = {
  all: ["recordingDetail"] as const,
  detail: (id: string) => ["recordingDetail", id] as const,
  local: (id: string) => ["recordingDetail", id, "local"] as const,
};

export const userSettingsQueryKeys = {
  all: ["settings"] as const,
  user: ["settings", "user"] as const,
};

export const appConfigQueryKeys = {
  all: ["config"] as const,
  app: ["config", "app"] as const,
};

export const customTemplatesQueryKeys = {
  all: ["customTemplates"] as const,
  list: ["customTemplates", "list"] as const,
};

// Answers of the native side that do not change while the app runs.
export const platformQueryKeys = {
  info: ["platformInfo"] as const,
  installedVersion: ["installedVersion"] as const,
};

// What the operating system answers for each permission; a type is a native permission name.
export const permissionQueryKeys = {
  all: ["permissionStatus"] as const,
  status: (type: string) => ["permissionStatus", type] as const,
};

export const appDefaultsQueryKeys = {
  byUser: (uid: string) => ["appDefaults", uid] as const,
};

export const userProfileQueryKeys = {
  all: ["userProfile"] as const,
  current: () => ["userProfile", "current"] as const,
  versions: () => ["userProfile", "versions"] as const,
};

export interface OrgRecordingFilters {
  /** Calendar dates, "YYYY-MM-DD". */
  startDate?: string;
  endDate?: string;
  /** A member's user id. */
  recordedBy?: string;
  tagIds?: string[];
  tagMode?: "AND" | "OR";
}

/** What organisation owners and admins see in place of their own recordings. */
export const orgRecordingsQueryKeys = {
  all: ["org-recordings"] as const,
  list: (orgId: string, filters: OrgRecordingFilters) =>
    ["org-recordings", "list", orgId, filters] as const,
};

export const recordingSearchQueryKeys = {
  query: (userId: string | null | undefined, query: string) =>
    ["meeting-search", userId || "anon", query] as const,
};
