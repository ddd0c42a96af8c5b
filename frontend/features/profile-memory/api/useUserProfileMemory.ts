import { useMutation, useQuery, useQueryClient } from "@tanstack/react-query";
import { useCallback } from "react";
import { userProfileQueryKeys } from "../../../shared/query/query-keys";
import type { UserProfileMemory } from "../types";
import { userProfileService } from "./user-profile-service";

const FRESH_MS = 60_000;

/** The profile memory and its versions, cached; a save updates the cache with its answer. */
export function useUserProfileMemory() {
  const client = useQueryClient();
  const current = useQuery({
    queryKey: userProfileQueryKeys.current(),
    queryFn: () => userProfileService.getCurrentProfile(),
    staleTime: FRESH_MS,
  });
  const versions = useQuery({
    queryKey: userProfileQueryKeys.versions(),
    queryFn: () => userProfileService.getVersions(),
    staleTime: FRESH_MS,
  });
  const update = useMutation({
    mutationFn: (profile: string) => userProfileService.updateProfile(profile),
    onSuccess: (saved: UserProfileMemory) => {
      client.setQueryData(userProfileQueryKeys.current(), saved);
      void client.invalidateQueries({ queryKey: userProfileQueryKeys.versions() });
    },
  });
  const { mutateAsync } = update;
  const { refetch } = versions;

  return {
    profile: current.data?.profile ?? "",
    currentVersion: current.data?.version ?? null,
    versions: versions.data ?? [],
    isLoadingProfile: current.isLoading,
    /** A save may only replace a profile that was read: never one that failed to load. */
    isProfileLoaded: current.isSuccess,
    profileLoadFailed: current.isError,
    isLoadingVersions: versions.isLoading,
    isUpdatingProfile: update.isPending,
    updateProfile: mutateAsync,
    fetchVersion: useCallback((version: number) => userProfileService.getVersion(version), []),
    refetchVersions: useCallback(() => refetch(), [refetch]),
  };
}
