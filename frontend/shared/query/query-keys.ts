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
};

// Answers of the native side that do not change while the app runs.
export const platformQueryKeys = {
  info: ["platformInfo"] as const,
  installedVersion: ["installedVersion"] as const,
};

export const appDefaultsQueryKeys = {
  byUser: (uid: string) => ["appDefaults", uid] as const,
};
