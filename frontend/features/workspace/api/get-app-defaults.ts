import { networkRequester } from "../../../shared/api/requester";
import { parseAppDefaults, type DefaultProviderByCategory } from "../lib/action-categories";

export async function getAppDefaults(): Promise<DefaultProviderByCategory> {
  const { data } = await networkRequester.get<unknown>("/api/v1/app-defaults");
  return parseAppDefaults(data);
}
