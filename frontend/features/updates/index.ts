export { UpdateDialog } from "./components/UpdateDialog";
export { appUpdater, type AppUpdater, type FoundUpdate } from "./api/app-updater";
export { useInstalledVersion } from "./hooks/useInstalledVersion";
export { AUTO_CHECK_STORAGE_KEY, isAutoCheckEnabled } from "./lib/update-preferences";
