// Every server-state cache key of the app shell, in one place, so invalidations match reads.
export const organizationQueryKeys = {
  current: ["organization", "current"] as const,
};

export const accountProfileQueryKeys = {
  byUser: (uid: string) => ["accountProfile", uid] as const,
};
