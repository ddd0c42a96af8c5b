import { appDataDir, copyFile, join, mkdir, remove, rename, writeFile } from "@shell";
import type { ZipSink } from "../lib/streamed-zip";

/** An archive being written in the app's data folder, moved to its place once complete. */
export interface TempArchive {
  path: string;
  sink: ZipSink;
  /** Moves the finished archive to `target` (rename, else copy and remove). */
  moveTo(target: string): Promise<void>;
  discard(): Promise<void>;
}

export async function createTempArchive(): Promise<TempArchive> {
  const folder = await join(await appDataDir(), "exports");
  await mkdir(folder, { recursive: true });
  const path = await join(
    folder,
    `export-${Date.now()}-${Math.random().toString(36).slice(2, 10)}.zip.part`,
  );
  let started = false;
  return {
    path,
    sink: {
      async write(chunk) {
        await writeFile(path, chunk, { append: started });
        started = true;
      },
    },
    async moveTo(target) {
      try {
        await rename(path, target);
      } catch {
        // Another file system: the rename cannot move it there.
        await copyFile(path, target);
        await remove(path);
      }
    },
    async discard() {
      if (!started) return;
      await remove(path).catch((error: unknown) =>
        console.warn("Failed to remove the unfinished export archive:", error),
      );
    },
  };
}

/** In a browser the archive's chunks become one blob, handed over as a download. */
export function blobArchive(): { sink: ZipSink; blob(): Blob } {
  const parts: BlobPart[] = [];
  return {
    sink: { write: async (chunk) => void parts.push(chunk.slice()) },
    blob: () => new Blob(parts, { type: "application/zip" }),
  };
}

export function downloadZip(blob: Blob, fileName: string): void {
  const url = URL.createObjectURL(blob);
  const link = document.createElement("a");
  link.href = url;
  link.download = fileName;
  document.body.append(link);
  link.click();
  link.remove();
  URL.revokeObjectURL(url);
}
