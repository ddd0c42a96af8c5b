import { useQuery } from "@tanstack/react-query";
import { appDefaultsQueryOptions } from "../api/get-app-defaults";
import type { DefaultProviderByCategory } from "../lib/action-categories";

const EMPTY: DefaultProviderByCategory = {};

/** The user's default provider per action category; empty without a user or on failure. */
export function useAppDefaults(userId: string | null | undefined): DefaultProviderByCategory {
  // Keyed by user, so an answer for a previous user never shows for the next.
  const { data } = useQuery({ ...appDefaultsQueryOptions(userId ?? ""), enabled: Boolean(userId) });
  return (userId && data) || EMPTY;
}
