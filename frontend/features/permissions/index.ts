// System permissions, onboarding and the guard that sends a page to onboarding when needed.
export { OnboardingPage } from "./components/OnboardingPage";
export { PermissionsProvider } from "./components/PermissionsProvider";
export { RouteGuard } from "./components/RouteGuard";
export { usePermissions } from "./hooks/usePermissions";
export { useStartupPermissionChecks } from "./hooks/useStartupPermissionChecks";
export { PERMISSION_DEFINITIONS } from "./lib/permission-definitions";
