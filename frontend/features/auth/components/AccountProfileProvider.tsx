import { useQuery } from "@tanstack/react-query";
import { useMemo, type ReactNode } from "react";
import { getAccountProfile } from "../api/account-profile";
import { AccountProfileContext } from "../hooks/useAccountProfile";
import { useAuth } from "../hooks/useAuth";
import { accountProfileQueryKeys } from "../../../shared/query/query-keys";

async function fetchProfile() {
  try {
    return await getAccountProfile();
  } catch (error) {
    console.error("[AccountProfile] Failed to fetch the account profile:", error);
    throw error;
  }
}

/** The backend's profile of the signed-in account; keyed by user, so a new user starts empty. */
export function AccountProfileProvider({ children }: { children: ReactNode }) {
  const { user } = useAuth();
  const uid = user?.uid ?? "";
  const query = useQuery({
    queryKey: accountProfileQueryKeys.byUser(uid),
    queryFn: fetchProfile,
    enabled: uid !== "",
    retry: 1,
  });
  const value = useMemo(
    () => ({
      userProfile: uid ? (query.data ?? null) : null,
      loading: uid ? query.isPending : false,
    }),
    [uid, query.data, query.isPending],
  );
  return <AccountProfileContext.Provider value={value}>{children}</AccountProfileContext.Provider>;
}
