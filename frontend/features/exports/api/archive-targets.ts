import { isDesktopShell, save } from "@shell";
import { type ZipSink } from "../lib/streamed-zip";
import { blobArchive, createTempArchive, downloadZip } from "./archive-files";

/** Where a finished archive goes: moved to the chosen path, or handed to the browser. */
export interface ArchiveTarget {
  sink: ZipSink;
  /** Answers the place it was saved to, or null when the user chose none. */
  save(zipName: string): Promise<string | null>;
  discard(): Promise<void>;
}

async function desktopArchive(): Promise<ArchiveTarget> {
  const temp = await createTempArchive();
  return {
    sink: temp.sink,
    async save(zipName) {
      const path = await save({
        defaultPath: zipName,
        filters: [{ name: "ZIP Archive", extensions: ["zip"] }],
      });
      if (!path) {
        await temp.discard();
        return null;
      }
      await temp.moveTo(path);
      return path;
    },
    discard: () => temp.discard(),
  };
}

async function browserArchive(): Promise<ArchiveTarget> {
  const archive = blobArchive();
  return {
    sink: archive.sink,
    save: async (zipName) => {
      downloadZip(archive.blob(), zipName);
      return zipName;
    },
    discard: async () => undefined,
  };
}

/** The archive target of this window: a file the user places on the desktop, a download else. */
export function archiveTarget(): Promise<ArchiveTarget> {
  return isDesktopShell() ? desktopArchive() : browserArchive();
}
