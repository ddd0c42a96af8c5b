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
