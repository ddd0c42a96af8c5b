// The user's settings on the server, and the one hook over them.
import { useMutation, useQuery, useQueryClient } from "@tanstack/react-query";
import { networkRequester } from "../api/requester";
import { pathSegment } from "../api/path-segment";
import { userSettingsQueryKeys } from "../query/query-keys";

/** Setting key to value, as the server keeps them. */
export type UserSettings = Record<string, unknown>;

const settingsOf = (data: { settings?: UserSettings } | null): UserSettings => data?.settings ?? {};

export async function getUserSettings(): Promise<UserSettings> {
  return settingsOf(
    (await networkRequester.get<{ settings?: UserSettings }>("/api/v1/settings")).data,
  );
}

export async function updateUserSetting(key: string, value: unknown): Promise<UserSettings> {
  const { data } = await networkRequester.patch<{ settings?: UserSettings }>(
    `/api/v1/settings/${pathSegment(key)}`,
    { body: { value } },
  );
  return settingsOf(data);
}

export async function updateUserSettings(settings: UserSettings): Promise<UserSettings> {
  const { data } = await networkRequester.put<{ settings?: UserSettings }>("/api/v1/settings", {
    body: settings,
  });
  return settingsOf(data);
}

export function useUserSettings() {
  const queryClient = useQueryClient();
  const query = useQuery({
    queryKey: userSettingsQueryKeys.user,
    queryFn: getUserSettings,
    staleTime: 5 * 60 * 1000,
  });
  const mutation = useMutation({
    mutationFn: ({ setting, value }: { setting: string; value: unknown }) =>
      updateUserSetting(setting, value),
    onMutate: async ({ setting, value }) => {
      await queryClient.cancelQueries({ queryKey: userSettingsQueryKeys.user });
      const previous = queryClient.getQueryData<UserSettings>(userSettingsQueryKeys.user);
      if (previous) {
        queryClient.setQueryData<UserSettings>(userSettingsQueryKeys.user, {
          ...previous,
          [setting]: value,
        });
      }
      return { previous };
    },
    onError: (_error, _variables, context) => {
      if (context?.previous) {
        queryClient.setQueryData(userSettingsQueryKeys.user, context.previous);
      }
    },
    onSettled: () => queryClient.invalidateQueries({ queryKey: userSettingsQueryKeys.all }),
  });
  return {
    ...query,
    settings: query.data,
    updateSetting: mutation.mutateAsync,
    isUpdating: mutation.isPending,
  };
}
