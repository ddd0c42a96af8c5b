import { queryOptions } from "@tanstack/react-query";
import { networkRequester } from "../../../shared/api/requester";
import { appDefaultsQueryKeys } from "../../../shared/query/query-keys";
import { parseAppDefaults, type DefaultProviderByCategory } from "../lib/action-categories";

export async function getAppDefaults(): Promise<DefaultProviderByCategory> {
  const { data } = await networkRequester.get<unknown>("/api/v1/app-defaults");
  return parseAppDefaults(data);
}

export function appDefaultsQueryOptions(userId: string) {
  return queryOptions({
    queryKey: appDefaultsQueryKeys.byUser(userId),
    queryFn: getAppDefaults,
    retry: false,
  });
}
