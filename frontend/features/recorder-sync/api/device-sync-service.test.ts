// @vitest-environment node
// The sync against the backend and storage stand-ins, reading a real RECORD tree on disk
// through the desktop adapter.
import {
  mkdirSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  rmSync,
  statSync,
  unlinkSync,
  writeFileSync,
} from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startFakes, type Fakes } from "../../../../tests/fakes/launch";
import { NetworkRequester } from "../../../shared/api/network-requester";
import type { DeviceFile } from "../lib/types";
import { DesktopFileSystemAdapter, type DesktopFileSystem } from "./desktop-file-system-adapter";
import { DeviceSyncService } from "./device-sync-service";
import { WebNetworkAdapter } from "./web-network-adapter";

const USER_ID = "user-0123456789abcdefghij";

let fakes: Fakes;
let idToken: string;
let drive: string;

/** The shell's file system, played by Node's on the temporary drive. */
function nodeFileSystem(
  roots: () => string[],
): DesktopFileSystem & { remove: ReturnType<typeof vi.fn> } {
  return {
    invoke: <T>() => Promise.resolve(roots() as T),
    readDir: async (path) =>
      readdirSync(path, { withFileTypes: true }).map((entry) => ({
        name: entry.name,
        isDirectory: entry.isDirectory(),
        isFile: entry.isFile(),
        isSymlink: entry.isSymbolicLink(),
      })),
    stat: async (path) => {
      const info = statSync(path);
      return {
        size: info.size,
        mtime: info.mtime,
        isFile: info.isFile(),
        isDirectory: info.isDirectory(),
      };
    },
    readFile: async (path) => readFileSync(path),
    remove: vi.fn(async (path: string) => unlinkSync(path)),
  };
}

// Stands in for the native streaming upload: read at the time of the upload, as it does.
async function uploadFromPath(path: string, url: string, contentType: string): Promise<void> {
  const bytes = readFileSync(path);
  const response = await fetch(url, {
    method: "PUT",
    headers: { "Content-Type": contentType },
    body: bytes,
  });
  if (!response.ok)
    throw new Error(`S3 upload failed with status ${response.status}: ${await response.text()}`);
}

function makeService(upload = uploadFromPath) {
  const requester = new NetworkRequester({
    baseUrl: fakes.origin,
    transport: (url, init) => fetch(url, init),
    identity: { hasUser: () => true, getIdToken: async () => idToken },
    track: () => {},
  });
  const fs = nodeFileSystem(() => [drive]);
  const service = new DeviceSyncService({
    requester,
    uploadFromPath: upload,
    desktop: () => true,
    now: () => new Date("2026-03-01T10:00:00.000Z"),
  });
  service.initialize({
    fileSystem: new DesktopFileSystemAdapter(fs),
    network: new WebNetworkAdapter(),
  });
  return { service, fs };
}

function put(relative: string, bytes = 3200) {
  const path = join(drive, relative);
  mkdirSync(join(path, ".."), { recursive: true });
  writeFileSync(path, Buffer.alloc(bytes, 7));
}

beforeAll(async () => {
  fakes = await startFakes(0);
  const { token } = await fakes.customToken("recorder.owner@example.com");
  const signIn = await fetch(
    `${fakes.origin}/identitytoolkit.googleapis.com/v1/accounts:signInWithCustomToken?key=k`,
    {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ token, returnSecureToken: true }),
    },
  );
  idToken = ((await signIn.json()) as { idToken: string }).idToken;
});
afterAll(() => fakes.stop());

beforeEach(async () => {
  await fakes.reset();
  drive = mkdtempSync(join(tmpdir(), "murvel-drive-"));
  put("RECORD/REC20250102030405.wav", 16000);
  put("RECORD/2025-01/REC250103101112.MP3", 8000);
  put("RECORD/notes", 100);
  put("RECORD/.hidden.wav");
  put("RECORD/._REC1.wav");
  put("OTHER/not-a-recording.wav");
});
afterEach(() => rmSync(drive, { recursive: true, force: true }));

describe("listing the recorder", () => {
  it("lists every file below RECORD that the backend lacks, sorted, with paths and sizes", async () => {
    const { service } = makeService();
    const stages: string[] = [];
    const files = await service.listUnsyncedFiles(drive, (progress) => stages.push(progress.stage));
    expect(stages).toEqual(["scanning", "filtering"]);
    expect(
      files.map(({ devicePath, folder, filename, size }) => ({
        devicePath,
        folder,
        filename,
        size,
      })),
    ).toEqual([
      {
        devicePath: "2025-01/REC250103101112.MP3",
        folder: "2025-01",
        filename: "REC250103101112.MP3",
        size: 8000,
      },
      { devicePath: "notes", folder: "notes", filename: "notes", size: 100 },
      {
        devicePath: "REC20250102030405.wav",
        folder: "REC20250102030405.wav",
        filename: "REC20250102030405.wav",
        size: 16000,
      },
    ]);
    expect(files[0]!.fullPath).toBe(join(drive, "RECORD", "2025-01", "REC250103101112.MP3"));
    // A root that is the RECORD folder itself, in another case, is scanned directly.
    const direct = await service.listUnsyncedFiles(join(drive, "RECORD") + "/");
    expect(direct.map((file) => file.devicePath)).toEqual(files.map((file) => file.devicePath));
  });

  it("fails clearly without RECORD, and asks nothing of the backend for an empty one", async () => {
    const { service } = makeService();
    rmSync(join(drive, "RECORD"), { recursive: true });
    await expect(service.listUnsyncedFiles(drive)).rejects.toThrow(
      "RECORD folder not found on the Murvel drive.",
    );
    mkdirSync(join(drive, "record"));
    expect(await service.listUnsyncedFiles(drive)).toEqual([]);
    expect((await fakes.requests()).filter((request) => request.path.startsWith("/api/"))).toEqual(
      [],
    );
  });
});

describe("syncing", () => {
  it("uploads each file, reports them in the closing call, and the backend then has them", async () => {
    const { service, fs } = makeService();
    const files = await service.listUnsyncedFiles(drive);
    const progress: string[] = [];
    const result = await service.syncFiles(files, USER_ID, (report) =>
      progress.push(report.message),
    );
    expect(result).toEqual({
      successCount: 3,
      errorCount: 0,
      failedFiles: [],
      message: "Successfully synced 3 files",
    });
    expect(progress).toEqual([
      "Starting sync session...",
      "Uploading 1 of 3 files...",
      "Uploading 2 of 3 files...",
      "Uploading 3 of 3 files...",
      "Finalizing sync...",
    ]);
    const uploads = await fakes.storageUploads();
    expect(uploads.map((upload) => [upload.contentType, upload.bytes, upload.complete])).toEqual([
      ["audio/mpeg", 8000, true],
      ["audio/wav", 100, true],
      ["audio/wav", 16000, true],
    ]);
    const { completed } = await fakes.deviceSync();
    expect(completed).toHaveLength(1);
    expect(completed[0]!.uploadedFiles.map((file) => file.devicePath)).toEqual(
      files.map((file) => file.devicePath),
    );
    expect(await service.listUnsyncedFiles(drive)).toEqual([]);
    // Syncing never deletes from the drive.
    expect(fs.remove).not.toHaveBeenCalled();
    expect(readdirSync(join(drive, "RECORD"))).toContain("REC20250102030405.wav");
  });

  it("a failed upload fails that file only; it is reported and offered again", async () => {
    const { service } = makeService();
    const files = await service.listUnsyncedFiles(drive);
    await fakes.scriptStorage([{ status: 200 }, { status: 500, body: "<Error/>" }]);
    const result = await service.syncFiles(files, USER_ID);
    expect(result.message).toBe("Synced 2 files (1 failed)");
    expect(result.failedFiles).toEqual([
      { devicePath: "notes", error: expect.stringContaining("status 500") },
    ]);
    const [report] = (await fakes.deviceSync()).completed;
    expect(report!.failedFiles.map((file) => file.devicePath)).toEqual(["notes"]);
    expect((await service.listUnsyncedFiles(drive)).map((file) => file.devicePath)).toEqual([
      "notes",
    ]);
  });

  it("a file removed mid-sync, or the drive pulled, fails only the files that are gone", async () => {
    let uploaded = 0;
    const { service } = makeService(async (path, url, type) => {
      // The second file vanishes as its upload starts; later the whole drive goes.
      if (++uploaded === 2) unlinkSync(path);
      if (uploaded === 3) rmSync(join(drive, "RECORD"), { recursive: true });
      return uploadFromPath(path, url, type);
    });
    const files = await service.listUnsyncedFiles(drive);
    const result = await service.syncFiles(files, USER_ID);
    expect(result.successCount).toBe(1);
    expect(result.failedFiles.map((file) => file.devicePath)).toEqual([
      "notes",
      "REC20250102030405.wav",
    ]);
    expect(result.message).toBe("Synced 1 files (2 failed)");
    expect((await fakes.deviceSync()).completed).toHaveLength(1);
  });

  it("a failed closing call is reported as such, with what was uploaded", async () => {
    const { service } = makeService();
    const files = await service.listUnsyncedFiles(drive);
    await fakes.script("POST /api/v1/sync/complete", [{ status: 503, body: { error: "busy" } }]);
    const result = await service.syncFiles(files.slice(0, 2), USER_ID);
    expect(result).toMatchObject({ successCount: 2, errorCount: 0, failedFiles: [] });
    expect(result.completionError).toContain("503");
    expect(result.message).toMatch(/^Uploaded 2 files, but finishing the sync failed: /);
  });

  it("stops before any upload without a device, a session, or a user", async () => {
    const { service } = makeService();
    const files = await service.listUnsyncedFiles(drive);
    await fakes.script("GET /api/v1/devices", [
      { status: 200, body: [] },
      { status: 200, body: [{ id: "x" }] },
    ]);
    for (let i = 0; i < 2; i++)
      await expect(service.syncFiles(files, USER_ID)).rejects.toThrow(
        "No Murvel device registered. Please register a device first.",
      );
    await fakes.script("POST /api/v1/sync/initial", [{ status: 200, body: {} }]);
    await expect(service.syncFiles(files, USER_ID)).rejects.toThrow(
      "Failed to initialize sync session.",
    );
    await expect(service.syncFiles(files, "")).rejects.toThrow(
      "User ID is required to generate bind key",
    );
    expect(await fakes.storageUploads()).toEqual([]);
    expect(await service.syncFiles([], USER_ID)).toEqual({
      successCount: 0,
      errorCount: 0,
      failedFiles: [],
      message: "No files selected",
    });
  });
});

describe("names from the drive", () => {
  it("never lead outside RECORD: unsafe names are skipped and forged paths are not deleted", async () => {
    const fs = nodeFileSystem(() => [drive]);
    const readDir = fs.readDir;
    fs.readDir = async (path) => [
      ...(await readDir(path)),
      ...(path.endsWith("RECORD")
        ? [{ name: "../../etc/passwd", isDirectory: false, isFile: true, isSymlink: false }]
        : []),
      ...(path.endsWith("RECORD")
        ? [{ name: "..", isDirectory: true, isFile: false, isSymlink: false }]
        : []),
    ];
    const adapter = new DesktopFileSystemAdapter(fs);
    const files = await adapter.listFiles(drive);
    expect(files.map((file) => file.devicePath).sort()).toEqual(
      ["2025-01/REC250103101112.MP3", "REC20250102030405.wav", "notes"].sort(),
    );
    const real = files.find((file) => file.filename === "notes")!;
    const forged: DeviceFile[] = [
      { ...real, fullPath: join(drive, "OTHER", "not-a-recording.wav") },
      {
        ...real,
        devicePath: "../OTHER/not-a-recording.wav",
        fullPath: join(drive, "RECORD/../OTHER/not-a-recording.wav"),
      },
    ];
    for (const file of forged) await expect(adapter.deleteFile(file)).rejects.toThrow();
    expect(fs.remove).not.toHaveBeenCalled();
    await adapter.deleteFile(real);
    expect(fs.remove).toHaveBeenCalledWith(real.fullPath);
  });
});
