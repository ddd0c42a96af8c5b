import { networkRequester } from "../../../shared/api/requester";
import type { IntegrationProvider } from "../lib/oauth-state";

export interface CodeExchange {
  code: string;
  state: string;
  /** The address the flow was started with, when the settings page stored one. */
  redirect_uri?: string;
}

/** Completes a browser-mode authorisation: the backend trades the code for the provider's token. */
export async function exchangeIntegrationCode(
  provider: IntegrationProvider,
  exchange: CodeExchange,
): Promise<void> {
  await networkRequester.post(`/api/v2/integrations/${provider}/exchange-code`, { body: exchange });
}
