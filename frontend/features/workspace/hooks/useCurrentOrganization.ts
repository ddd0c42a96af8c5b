import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useCallback } from "react";
import { organizationQueryKeys } from "../../../shared/query/query-keys";
import { type CurrentOrganization, fetchCurrentOrganization } from "../../auth";

/**
 * The signed-in user's organisation under the app's one cache key, so every reader sees the
 * same copy; `refresh` goes past the five-minute store after a change made here.
 */
export function useCurrentOrganization(userId: string | null | undefined) {
  const queryClient = useQueryClient();
  const query = useQuery({
    queryKey: organizationQueryKeys.current,
    queryFn: () => fetchCurrentOrganization(),
    enabled: Boolean(userId),
  });
  const refresh = useCallback(async () => {
    try {
      const fresh = await fetchCurrentOrganization({
        forceRefresh: true,
        allowStaleOnError: false,
      });
      queryClient.setQueryData<CurrentOrganization>(organizationQueryKeys.current, fresh);
    } catch (error) {
      // The change itself went through; a later read asks the server again.
      console.warn("[Organization] Could not refresh after a change:", error);
      queryClient.removeQueries({ queryKey: organizationQueryKeys.current });
    }
  }, [queryClient]);
  return { ...query, refresh };
}
