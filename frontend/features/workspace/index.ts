export { ActionTypeIcon, type ActionTypeIconProps } from "./components/ActionTypeIcon";
export { useAppDefaults } from "./hooks/useAppDefaults";
export {
  categoryOfAction,
  parseAppDefaults,
  type ActionCategory,
  type DefaultProviderByCategory,
} from "./lib/action-categories";
