import { invoke } from "./core";
import { listen } from "./event";

/** How a download advances, as the updater plugin reports it. */
export type DownloadEvent =
  | { event: "Started"; data: { contentLength?: number } }
  | { event: "Progress"; data: { chunkLength: number } }
  | { event: "Finished" };

interface UpdateMetadata {
  rid: number;
  currentVersion: string;
  version: string;
  date?: string;
  body?: string;
  rawJson: Record<string, unknown>;
}

/** The event one update's download reports on; the native side names it after the update. */
function progressEvent(rid: number): string {
  return `updater://progress/${rid}`;
}

/** A release newer than the installed program, as `check` found it. */
export class Update {
  readonly currentVersion: string;
  readonly version: string;
  /** The release date as the manifest gives it. */
  readonly date?: string;
  /** The release notes. */
  readonly body?: string;
  /** The whole release manifest. */
  readonly rawJson: Record<string, unknown>;
  private readonly rid: number;

  constructor(metadata: UpdateMetadata) {
    this.rid = metadata.rid;
    this.currentVersion = metadata.currentVersion;
    this.version = metadata.version;
    this.date = metadata.date;
    this.body = metadata.body;
    this.rawJson = metadata.rawJson;
  }

  /**
   * Downloads the release, checks its signature and puts it in place of the installed
   * program; the app runs on as it is until it is relaunched. Rejects with the native side's
   * error text, the installed program left as it was.
   */
  async downloadAndInstall(onEvent?: (event: DownloadEvent) => void): Promise<void> {
    // Every progress event is sent before the answer, so none is lost by unlistening then.
    const unlisten = onEvent
      ? await listen<DownloadEvent>(progressEvent(this.rid), (event) => onEvent(event.payload))
      : undefined;
    try {
      await invoke("plugin:updater|download_and_install", { rid: this.rid });
    } finally {
      unlisten?.();
    }
  }
}

/** The newer release, or null when the installed version is the latest. */
export async function check(): Promise<Update | null> {
  const metadata = await invoke<UpdateMetadata | null>("plugin:updater|check");
  return metadata ? new Update(metadata) : null;
}
