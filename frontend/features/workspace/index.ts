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
