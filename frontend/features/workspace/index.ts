export { ActionTypeIcon, type ActionTypeIconProps } from "./components/ActionTypeIcon";
export { useAppDefaults } from "./hooks/useAppDefaults";
export {
  categoryOfAction,
  parseAppDefaults,
  type ActionCategory,
  type DefaultProviderByCategory,
} from "./lib/action-categories";
export { TrashPage } from "./components/TrashPage";
export { useRecycleBin } from "./hooks/useRecycleBin";
export {
  recycleBinQueryKeys,
  recycleBinService,
  type RecycleBinItem,
  type RecycleBinList,
} from "./api/recycle-bin-service";
export {
  actionItemsQueryKeys,
  isProvisionalActionItem,
  type ActionItem,
  type ActionItemFilters,
  type ActionItemGroup,
  type ActionItemHierarchy,
  type ActionItemLabel,
  type ActionPayload,
} from "./api/action-item-types";
export { actionItemsService } from "./api/action-items-service";
export { integrationStatusesQueryKey, type TaskProvider } from "./api/integration-export";
export { useActionItems } from "./hooks/useActionItems";
export { useIntegrationExport, type ExportResult } from "./hooks/useIntegrationExport";
export {
  apiKeysQueryKeys,
  apiKeysService,
  webhooksQueryKeys,
  webhooksService,
  type ApiKey,
  type Webhook,
  type WebhookAnswer,
} from "./api/developer-service";
export { useApiKeys, useWebhooks } from "./hooks/useDeveloperSettings";
export { toCamelCaseDeep } from "./lib/to-camel-case-deep";
export { WEBHOOK_URL_ERROR, webhookUrlError } from "./lib/webhook-url";
export { WebhooksPage } from "./components/WebhooksPage";
export { WebhookSwitch, type WebhookSwitchProps } from "./components/WebhookSwitch";
export { SettingsFrame, type SettingsFrameProps } from "./components/settings/SettingsFrame";
export { SETTINGS_PAGES } from "./components/settings/settings-pages";
export { SETTINGS_DIALOGS } from "./components/settings/settings-dialogs";
export type { MeetingDetectionControls } from "./lib/recording-switches";
export { useCurrentOrganization } from "./hooks/useCurrentOrganization";
export {
  ActionItemsList,
  meetingTitlesOf,
  type ActionItemsListProps,
} from "./components/actions/ActionItemsList";
export {
  ActionItemsPanel,
  type ActionItemsPanelProps,
} from "./components/actions/ActionItemsPanel";
export {
  ActionReviewCard,
  type ActionReviewCardProps,
} from "./components/actions/ActionReviewCard";
