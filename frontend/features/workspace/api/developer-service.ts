// The backend's developer family: personal API keys and webhooks, answered in snake case.
import type { NetworkRequester } from "../../../shared/api/network-requester";
import { networkRequester } from "../../../shared/api/requester";
import { toCamelCaseDeep } from "../lib/to-camel-case-deep";
import { webhookUrlError } from "../lib/webhook-url";

export interface ApiKey {
  id: string;
  name: string;
  keyPrefix: string;
  createdAt: string;
  lastUsedAt?: string;
  /** The whole secret: only in the answer to a creation. */
  key?: string;
}

export interface Webhook {
  id: string;
  webhookUrl: string;
  isEnabled: boolean;
  lastTriggeredAt?: string;
  lastError?: string;
}

export interface WebhookAnswer {
  webhook: Webhook;
  warning?: string;
}

export const apiKeysQueryKeys = {
  all: ["apiKeys"] as const,
  list: (includeRevoked: boolean) => ["apiKeys", "list", { includeRevoked }] as const,
  detail: (id: string) => ["apiKeys", "detail", id] as const,
};

export const webhooksQueryKeys = {
  all: ["webhooks"] as const,
  list: ["webhooks", "list"] as const,
  detail: (id: string) => ["webhooks", "detail", id] as const,
};

type Requester = Pick<NetworkRequester, "get" | "post" | "put" | "delete">;
const KEYS = "/api/v1/integrations/api-keys";
const HOOKS = "/api/v1/integrations/webhooks";
const segment = (id: string) => encodeURIComponent(id);

export class ApiKeysService {
  constructor(private readonly requester: Requester) {}

  async listApiKeys(includeRevoked = false): Promise<ApiKey[]> {
    const path = includeRevoked ? `${KEYS}?include_revoked=true` : KEYS;
    return toCamelCaseDeep((await this.requester.get<{ data: unknown }>(path)).data.data);
  }

  async getApiKey(id: string): Promise<ApiKey> {
    const path = `${KEYS}/${segment(id)}`;
    return toCamelCaseDeep((await this.requester.get<{ data: unknown }>(path)).data.data);
  }

  async createApiKey(input: { name: string }): Promise<ApiKey> {
    return toCamelCaseDeep(
      (await this.requester.post<{ data: unknown }>(KEYS, { body: input })).data.data,
    );
  }

  async updateApiKey(id: string, changes: Record<string, unknown>): Promise<ApiKey> {
    const path = `${KEYS}/${segment(id)}`;
    return toCamelCaseDeep(
      (await this.requester.put<{ data: unknown }>(path, { body: changes })).data.data,
    );
  }

  async revokeApiKey(id: string): Promise<void> {
    await this.requester.delete(`${KEYS}/${segment(id)}`);
  }
}

type WebhookReply = { integration?: unknown; warning?: string };

const webhookAnswer = (reply: WebhookReply): WebhookAnswer => ({
  webhook: toCamelCaseDeep(reply.integration),
  warning: reply.warning,
});

export class WebhooksService {
  constructor(private readonly requester: Requester) {}

  async listWebhooks(): Promise<Webhook[]> {
    return toCamelCaseDeep(
      (await this.requester.get<{ integrations: unknown }>(HOOKS)).data.integrations,
    );
  }

  async getWebhook(id: string): Promise<Webhook> {
    const path = `${HOOKS}/${segment(id)}`;
    return toCamelCaseDeep((await this.requester.get<WebhookReply>(path)).data.integration);
  }

  /** An address that is not https with a host is refused here, before anything is sent. */
  async createWebhook(input: { webhookUrl: string; isEnabled: boolean }): Promise<WebhookAnswer> {
    const error = webhookUrlError(input.webhookUrl);
    if (error) throw new Error(error);
    return webhookAnswer((await this.requester.post<WebhookReply>(HOOKS, { body: input })).data);
  }

  async updateWebhook(id: string, changes: { isEnabled?: boolean }): Promise<WebhookAnswer> {
    const path = `${HOOKS}/${segment(id)}`;
    return webhookAnswer((await this.requester.put<WebhookReply>(path, { body: changes })).data);
  }

  async deleteWebhook(id: string): Promise<void> {
    await this.requester.delete(`${HOOKS}/${segment(id)}`);
  }
}

export const apiKeysService = new ApiKeysService(networkRequester);
export const webhooksService = new WebhooksService(networkRequester);
