import type { ComponentType } from "react";
import { ApiKeysPage } from "../ApiKeysPage";
import { DevelopersPage } from "../DevelopersPage";
import { IntegrationsPage } from "../integrations/IntegrationsPage";
import { SummarySettingsPage } from "../summary-settings/SummarySettingsPage";
import { TeamPage } from "../team/TeamPage";
import { TrashPage } from "../TrashPage";
import { WebhooksPage } from "../WebhooksPage";
import { SupportPage } from "./SupportPage";
import { SpeakersManager } from "../../../speakers";

/**
 * The page of each settings section ("/app/settings/<section>"); a section missing here shows
 * the overview. Another feature's page is one more line.
 */
export const SETTINGS_PAGES: Readonly<Record<string, ComponentType>> = {
  organization: TeamPage,
  summary: SummarySettingsPage,
  trash: TrashPage,
  support: SupportPage,
  developers: DevelopersPage,
  "api-keys": ApiKeysPage,
  webhooks: WebhooksPage,
  integrations: IntegrationsPage,
  speakers: SpeakersManager,
};
