import { isDesktopShell } from "@shell";
import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { useAuth } from "../../auth";
import { createAdapters } from "../api/adapter-factory";
import { deviceSyncService } from "../api/device-sync-instance";
import type { DeviceSyncService } from "../api/device-sync-service";
import {
  DeviceSyncContext,
  DRIVE_DETECTION_INTERVAL_MS,
  type DeviceSyncContextValue,
} from "../hooks/useDeviceSync";
import type {
  AdapterSet,
  DeviceFile,
  DeviceSyncProgress,
  DeviceSyncResult,
  DriveRoot,
} from "../lib/types";

const TAG = "[DeviceSyncContext]";

const messageOf = (error: unknown, fallback: string) =>
  error instanceof Error && error.message ? error.message : fallback;

export interface DeviceSyncProviderProps {
  children: ReactNode;
  service?: DeviceSyncService;
  makeAdapters?: () => AdapterSet;
  desktop?: boolean;
}

/** The one owner of the recorder's state: detection, the picked folder, scans and syncs. */
export function DeviceSyncProvider({
  children,
  service = deviceSyncService,
  makeAdapters = createAdapters,
  desktop = isDesktopShell(),
}: DeviceSyncProviderProps) {
  const { user } = useAuth();
  // Made once, with the first render, so the service is ready before any child asks.
  const [setup] = useState<{ adapters: AdapterSet | null; error: string | null }>(() => {
    try {
      const made = makeAdapters();
      service.initialize(made);
      return { adapters: made, error: null };
    } catch (error) {
      console.error(`${TAG} Failed to initialize adapters:`, error);
      return { adapters: null, error: "Failed to initialize platform adapters." };
    }
  });
  const adapters = setup.adapters;
  const [availableRoots, setAvailableRoots] = useState<string[]>([]);
  const [selectedRoot, setSelectedRoot] = useState<DriveRoot | null>(null);
  const [isDetecting, setIsDetecting] = useState(false);
  const [detectionError, setDetectionError] = useState<string | null>(setup.error);
  const [deviceFiles, setDeviceFiles] = useState<DeviceFile[]>([]);
  const [isLoadingFiles, setIsLoadingFiles] = useState(false);
  const [isSyncing, setIsSyncing] = useState(false);
  const [progress, setProgress] = useState<DeviceSyncProgress | null>(null);
  const [lastSyncResult, setLastSyncResult] = useState<DeviceSyncResult | null>(null);
  const generation = useRef(0);
  // The visible checks apart: a background check that overtakes one takes over its answer,
  // but the visible one still ends its "detecting" state.
  const visibleGeneration = useRef(0);

  const refreshDrives = useCallback(
    async ({ silent = false }: { silent?: boolean } = {}) => {
      const mine = ++generation.current;
      const visible = silent ? null : ++visibleGeneration.current;
      if (!desktop) {
        setAvailableRoots([]);
        setDetectionError(null);
        setIsDetecting(false);
        return;
      }
      if (!silent) setIsDetecting(true);
      setDetectionError(null);
      try {
        const roots = await service.getDriveRoots();
        if (mine !== generation.current) return;
        setAvailableRoots(roots);
        setSelectedRoot((current) =>
          typeof current === "string" && roots.includes(current) ? current : (roots[0] ?? null),
        );
        if (roots.length === 0) setDetectionError("Connect your Murvel drive and click retry.");
      } catch (error) {
        if (mine !== generation.current) return;
        setAvailableRoots([]);
        setSelectedRoot(null);
        setDetectionError(messageOf(error, "Unable to detect Murvel drive."));
      } finally {
        if (visible === visibleGeneration.current) setIsDetecting(false);
      }
    },
    [desktop, service],
  );

  useEffect(() => {
    if (!desktop || !adapters) return;
    // Visible, at once: a recorder plugged in before start shows without waiting a period.
    void Promise.resolve().then(() => refreshDrives());
  }, [adapters, desktop, refreshDrives]);

  useEffect(() => {
    if (!desktop) return;
    const timer = window.setInterval(
      () => void refreshDrives({ silent: true }),
      DRIVE_DETECTION_INTERVAL_MS,
    );
    return () => window.clearInterval(timer);
  }, [desktop, refreshDrives]);

  useEffect(() => {
    if (desktop || !adapters) return;
    service
      .getStoredDirectoryHandle()
      .then((handle) => handle && setSelectedRoot(handle))
      .catch((error: unknown) => console.warn(`${TAG} Failed to restore directory handle:`, error));
  }, [adapters, desktop, service]);

  const selectRoot = useCallback((root: DriveRoot) => {
    setDetectionError(null);
    setSelectedRoot(root);
  }, []);

  const requestDirectoryAccess = useCallback(async () => {
    if (!adapters) throw new Error("Adapters not initialized");
    if (desktop) return;
    try {
      const handle = await service.requestDirectoryAccess();
      if (handle) {
        setSelectedRoot(handle);
        setDetectionError(null);
      }
    } catch (error) {
      console.error(`${TAG} Failed to request directory access:`, error);
      setDetectionError(messageOf(error, "Failed to access directory"));
    }
  }, [adapters, desktop, service]);

  const clearStoredDirectory = useCallback(async () => {
    try {
      await service.clearStoredDirectoryHandle();
      setSelectedRoot(null);
      setDeviceFiles([]);
      setDetectionError(null);
    } catch (error) {
      console.error(`${TAG} Failed to clear stored directory:`, error);
    }
  }, [service]);

  const scanUnsyncedFiles = useCallback(
    async ({ silent = false }: { silent?: boolean } = {}) => {
      if (!user) throw new Error("Please sign in to sync recordings.");
      if (!selectedRoot)
        throw new Error(
          "No Murvel drive detected. Please connect your drive or select a directory.",
        );
      if (!silent) setIsLoadingFiles(true);
      setDeviceFiles([]);
      setProgress({ stage: "scanning", message: "Scanning Murvel drive..." });
      try {
        const files = await service.listUnsyncedFiles(selectedRoot, setProgress);
        setDeviceFiles(files);
        return files;
      } finally {
        if (!silent) setIsLoadingFiles(false);
        setProgress(null);
      }
    },
    [selectedRoot, service, user],
  );

  const syncSelectedFiles = useCallback(
    async (files: DeviceFile[]) => {
      if (!user) throw new Error("Please sign in to sync recordings.");
      setIsSyncing(true);
      setLastSyncResult(null);
      setProgress({ stage: "initializing", message: "Starting sync..." });
      try {
        const result = await service.syncFiles(files, user.uid, setProgress);
        setLastSyncResult(result);
        const failed = new Set(result.failedFiles.map((file) => file.devicePath));
        const done = new Set(
          files.filter((file) => !failed.has(file.devicePath)).map((file) => file.devicePath),
        );
        setDeviceFiles((current) => current.filter((file) => !done.has(file.devicePath)));
        void refreshDrives({ silent: true });
        return result;
      } catch (error) {
        const message = messageOf(error, "Sync failed.");
        setLastSyncResult({
          successCount: 0,
          errorCount: 1,
          failedFiles: [{ devicePath: "", error: message }],
          message,
        });
        throw error;
      } finally {
        setIsSyncing(false);
        setProgress(null);
      }
    },
    [refreshDrives, service, user],
  );

  const deleteDeviceFile = useCallback(
    async (file: DeviceFile) => {
      await service.deleteFile(file);
      setDeviceFiles((current) => current.filter((other) => other.devicePath !== file.devicePath));
    },
    [service],
  );

  const value = useMemo<DeviceSyncContextValue>(() => {
    const isConnected = selectedRoot !== null && (desktop || adapters !== null);
    return {
      desktop,
      adapters,
      availableRoots,
      selectedRoot,
      isDetecting,
      detectionError,
      deviceFiles,
      isLoadingFiles,
      isSyncing,
      progress,
      lastSyncResult,
      isConnected,
      connectionState: isConnected ? "connected" : "disconnected",
      refreshDrives,
      selectRoot,
      requestDirectoryAccess,
      clearStoredDirectory,
      scanUnsyncedFiles,
      clearDeviceFiles: () => setDeviceFiles([]),
      deleteDeviceFile,
      syncSelectedFiles,
      clearLastSyncResult: () => setLastSyncResult(null),
    };
  }, [
    adapters,
    availableRoots,
    selectedRoot,
    isDetecting,
    detectionError,
    deviceFiles,
    isLoadingFiles,
    isSyncing,
    progress,
    lastSyncResult,
    desktop,
    refreshDrives,
    selectRoot,
    requestDirectoryAccess,
    clearStoredDirectory,
    scanUnsyncedFiles,
    deleteDeviceFile,
    syncSelectedFiles,
  ]);

  return <DeviceSyncContext.Provider value={value}>{children}</DeviceSyncContext.Provider>;
}
