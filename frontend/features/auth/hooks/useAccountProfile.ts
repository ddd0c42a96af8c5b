import { createContext, useContext } from "react";
import type { AccountProfile } from "../api/account-profile";

export interface AccountProfileValue {
  userProfile: AccountProfile | null;
  loading: boolean;
}

export const AccountProfileContext = createContext<AccountProfileValue | null>(null);

export function useAccountProfile(): AccountProfileValue {
  const value = useContext(AccountProfileContext);
  if (!value) throw new Error("useAccountProfile must be used within an AccountProfileProvider");
  return value;
}
