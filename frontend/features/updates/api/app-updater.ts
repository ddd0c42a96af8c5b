// The front end's side of in-app updates: ask the shell's updater for a newer release,
// download and install it with progress, and restart through the process plugin.
import { check, getVersion, isDesktopShell, relaunch, type DownloadEvent } from "@shell";
import { downloadProgressReporter, type DownloadProgress } from "../lib/download-progress";

export const UPDATE_MEMO_MS = 5 * 60 * 1000;
export const BROWSER_MODE_ERROR = "Updates not available in browser mode";

export interface FoundUpdate {
  version: string;
  notes?: string;
  date?: string;
}

/** A release the updater found, as the shell's client answers it. */
export interface PendingUpdate {
  version: string;
  body?: string;
  date?: string;
  downloadAndInstall(onEvent?: (event: DownloadEvent) => void): Promise<void>;
}

export interface UpdaterShell {
  isDesktop(): boolean;
  getVersion(): Promise<string>;
  check(): Promise<PendingUpdate | null>;
  relaunch(): Promise<void>;
  now(): number;
}

export interface AppUpdater {
  checkForAppUpdate(force?: boolean): Promise<FoundUpdate | null>;
  downloadAndInstallUpdate(onProgress: (progress: DownloadProgress) => void): Promise<void>;
  relaunchApp(): Promise<void>;
  /** Null in browser mode or when the shell cannot tell. */
  installedVersion(): Promise<string | null>;
}

const messageOf = (error: unknown): string =>
  error instanceof Error ? error.message : String(error);

const toFound = (update: PendingUpdate): FoundUpdate => ({
  version: update.version,
  notes: update.body,
  date: update.date,
});

/**
 * An updater with its own memory: a found update is answered again for five minutes without
 * asking the shell, while "no update" is never remembered.
 */
export function createAppUpdater(shell: UpdaterShell): AppUpdater {
  let remembered: PendingUpdate | null = null;
  let lastCheckAt = 0;

  async function checkForAppUpdate(force = false): Promise<FoundUpdate | null> {
    if (!shell.isDesktop()) return null;
    try {
      console.info("[OTA] Installed version:", await shell.getVersion());
      const now = shell.now();
      if (!force && remembered && now - lastCheckAt < UPDATE_MEMO_MS) {
        const ageSeconds = Math.round((now - lastCheckAt) / 1000);
        console.info(`[OTA] Using the update found ${ageSeconds} s ago:`, remembered.version);
        return toFound(remembered);
      }
      lastCheckAt = now;
      remembered = await shell.check();
      if (remembered) console.info("[OTA] Update available:", remembered.version);
      return remembered ? toFound(remembered) : null;
    } catch (error) {
      const message = messageOf(error);
      console.error(
        "[OTA] Update check failed:",
        message,
        error instanceof Error ? error.stack : undefined,
        error,
      );
      throw new Error(`Update check failed: ${message}`, { cause: error });
    }
  }

  async function downloadAndInstallUpdate(
    onProgress: (progress: DownloadProgress) => void,
  ): Promise<void> {
    if (!shell.isDesktop()) throw new Error(BROWSER_MODE_ERROR);
    if (!remembered) await checkForAppUpdate();
    const update = remembered;
    if (!update) throw new Error("No update available");
    await update.downloadAndInstall(
      downloadProgressReporter(onProgress, (percent) =>
        console.info(`[OTA] Downloaded ${percent}%`),
      ),
    );
    console.info("[OTA] Update installed:", update.version);
    remembered = null;
  }

  async function relaunchApp(): Promise<void> {
    if (!shell.isDesktop()) throw new Error(BROWSER_MODE_ERROR);
    await shell.relaunch();
  }

  async function installedVersion(): Promise<string | null> {
    if (!shell.isDesktop()) return null;
    try {
      return await shell.getVersion();
    } catch (error) {
      console.warn("[OTA] Could not read the installed version:", error);
      return null;
    }
  }

  return { checkForAppUpdate, downloadAndInstallUpdate, relaunchApp, installedVersion };
}

/** The page's one updater: every dialog shares its memory. */
export const appUpdater = createAppUpdater({
  isDesktop: isDesktopShell,
  getVersion,
  check,
  relaunch,
  now: Date.now,
});

export const { checkForAppUpdate, downloadAndInstallUpdate, relaunchApp } = appUpdater;
