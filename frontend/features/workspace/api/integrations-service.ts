// The backend's broker for task-manager accounts: status, the authorisation flow, ClickUp's lists.
import type { NetworkRequester } from "../../../shared/api/network-requester";
import { networkRequester } from "../../../shared/api/requester";
import type { TaskProvider } from "./integration-export";

export interface IntegrationAccount {
  id: string;
  display_name?: string;
  email?: string;
  default_workspace_id?: string;
  default_space_id?: string;
  default_list_id?: string;
}

export interface IntegrationStatus {
  connected: boolean;
  accounts: IntegrationAccount[];
}

export interface OAuthState {
  state?: string;
  client_id?: string;
  scope?: string;
  redirect_uri?: string;
}

export interface ClickUpList {
  id: string;
  name: string;
  folder_name?: string;
}
export interface ClickUpWorkspace {
  id: string;
  name: string;
}
export interface ClickUpSpace {
  id: string;
  name: string;
  lists?: ClickUpList[];
}

type Requester = Pick<NetworkRequester, "get" | "post" | "put" | "delete">;

export function createIntegrationsService(requester: Requester = networkRequester) {
  const base = (provider: TaskProvider) => `/api/v2/integrations/${provider}`;
  return {
    async status(provider: TaskProvider): Promise<IntegrationStatus> {
      const { data } = await requester.get<Partial<IntegrationStatus> | null>(
        `${base(provider)}/status`,
      );
      return { connected: data?.connected === true, accounts: data?.accounts ?? [] };
    },
    async oauthState(provider: TaskProvider, platform: "desktop" | "web", origin?: string) {
      const { data } = await requester.get<OAuthState | null>(`${base(provider)}/oauth-state`, {
        query: { platform, origin },
      });
      return data ?? {};
    },
    async exchangeCode(
      provider: TaskProvider,
      body: { code: string; state: string; redirect_uri?: string },
    ): Promise<void> {
      await requester.post(`${base(provider)}/exchange-code`, { body });
    },
    async disconnect(provider: TaskProvider, accountId?: string): Promise<void> {
      await requester.delete(`${base(provider)}/disconnect`, { query: { account_id: accountId } });
    },
    async clickUpWorkspaces(): Promise<ClickUpWorkspace[]> {
      const { data } = await requester.get<{ workspaces?: ClickUpWorkspace[] }>(
        `${base("clickup")}/workspaces`,
      );
      return data?.workspaces ?? [];
    },
    async clickUpSpaces(workspaceId: string): Promise<ClickUpSpace[]> {
      const { data } = await requester.get<{ spaces?: ClickUpSpace[] }>(
        `${base("clickup")}/spaces`,
        {
          query: { workspace_id: workspaceId, expand: "true" },
        },
      );
      return data?.spaces ?? [];
    },
    async clickUpLists(spaceId: string): Promise<ClickUpList[]> {
      const { data } = await requester.get<{ lists?: ClickUpList[] }>(`${base("clickup")}/lists`, {
        query: { space_id: spaceId },
      });
      return data?.lists ?? [];
    },
    async saveClickUpDefaultList(body: {
      account_id: string;
      workspace_id: string | null;
      space_id: string | null;
      list_id: string;
    }): Promise<void> {
      await requester.put(`${base("clickup")}/default-list`, { body });
    },
  };
}

export const integrationsService = createIntegrationsService();
