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
