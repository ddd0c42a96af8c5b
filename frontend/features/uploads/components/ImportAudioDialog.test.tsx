import type { InvokeArgs } from "@shell";
import { installFakeShell, type FakeShell } from "@shell/testing/fake-shell";
import { act, render, screen } from "@testing-library/react";
import { useEffect, useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { AuthContext, type AuthContextValue } from "../../auth";
import * as toasts from "../../../shared/lib/toasts";
import { asPluginError, NodeSqlDatabase } from "../../../testing/node-sql-database";
import { usePageFileImport } from "../hooks/usePageFileImport";
import { CLAIM_GUARD_MS } from "../lib/drop-ownership";
import { ImportAudioDialog } from "./ImportAudioDialog";
import { UploadProvider } from "./UploadProvider";

const signedIn = { user: { uid: "ann" }, loading: false } as AuthContextValue;
const KiB = 1024;

let shell: FakeShell;
let db: NodeSqlDatabase;
// What lies on disk, by path: its size.
let disk: Map<string, number>;
let copies: string[];
const dialog = {} as { open(): void };

function handle(cmd: string, args: InvokeArgs | undefined): unknown {
  const a = (args ?? {}) as Record<string, unknown>;
  switch (cmd) {
    case "plugin:path|resolve_directory":
      return "/data";
    case "plugin:path|join":
      return (a.paths as string[]).join("/");
    case "plugin:fs|stat": {
      const size = disk.get(String(a.path));
      if (size === undefined) throw `stat: no such file: ${String(a.path)}`;
      return { size, mtime: 0, isFile: true, isDirectory: false };
    }
    case "plugin:fs|copy_file":
      copies.push(String(a.fromPath));
      disk.set(String(a.toPath), disk.get(String(a.fromPath))!);
      return null;
    case "plugin:fs|rename":
      disk.set(String(a.newPath), disk.get(String(a.oldPath))!);
      disk.delete(String(a.oldPath));
      return null;
    case "plugin:fs|read_file":
      throw "the page must not read imported files";
    case "plugin:sql|load":
      return a.db;
    case "plugin:sql|select":
      return asPluginError(() => db.selectNow(String(a.query), a.values as unknown[]));
    case "plugin:sql|execute":
      return asPluginError(() => db.executeNow(String(a.query), a.values as unknown[]));
    default:
      return null;
  }
}

function Page() {
  const [open, setOpen] = useState(false);
  useEffect(() => {
    dialog.open = () => setOpen(true);
  }, []);
  usePageFileImport();
  return <ImportAudioDialog isOpen={open} onClose={() => setOpen(false)} />;
}

const settle = (ms = 0) => act(() => vi.advanceTimersByTimeAsync(ms));
const drop = (paths: string[]) => act(() => shell.deliver("shell://drag-drop", { paths }));
const rows = () =>
  db.selectNow<{ title: string; size: number; mime_type: string; local_audio_path: string }>(
    "SELECT title, size, mime_type, local_audio_path FROM local_recordings ORDER BY title",
  );
const jobs = () => db.selectNow("SELECT id FROM upload_queue");

// The window's drop owner outlives a test and times its guard on the clock: each test's clock
// starts a minute after the last one's, as real drops are apart.
let clock = Date.now();

beforeEach(async () => {
  vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "Date", "requestAnimationFrame"] });
  vi.setSystemTime((clock += 60_000));
  for (const level of ["info", "warn", "error"] as const)
    vi.spyOn(console, level).mockImplementation(() => undefined);
  for (const name of ["toastError", "toastInfo", "toastSuccess"] as const)
    vi.spyOn(toasts, name).mockImplementation(() => "");
  db = new NodeSqlDatabase();
  disk = new Map([
    ["/home/ann/call.wav", 5 * KiB],
    ["/home/ann/talk.MP3", 9 * KiB],
    ["/home/ann/notes.txt", 2 * KiB],
  ]);
  copies = [];
  shell = installFakeShell({ handle });
  render(
    <AuthContext.Provider value={signedIn}>
      <UploadProvider>
        <Page />
      </UploadProvider>
    </AuthContext.Provider>,
  );
  await settle();
});

afterEach(() => {
  shell.uninstall();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("files dropped on the window", () => {
  it("become one row and one job each, copied natively, and a text file is refused", async () => {
    await drop(["/home/ann/call.wav", "/home/ann/talk.MP3", "/home/ann/notes.txt"]);
    await settle();

    expect(rows()).toEqual([
      {
        title: "Imported: Call",
        size: 5 * KiB,
        mime_type: "audio/wav",
        local_audio_path: expect.stringMatching(/^\/data\/local_recordings\/.+\.wav$/),
      },
      {
        title: "Imported: Talk",
        size: 9 * KiB,
        mime_type: "audio/mpeg",
        local_audio_path: expect.stringMatching(/\.mp3$/),
      },
    ]);
    expect(jobs()).toHaveLength(2);
    expect(copies.sort()).toEqual(["/home/ann/call.wav", "/home/ann/talk.MP3"]);
    expect(toasts.toastError).toHaveBeenCalledWith("File format is not allowed", {
      description: "Please upload any of the .mp3, .wav, etc. file formats.",
    });
    expect(toasts.toastInfo).toHaveBeenCalledWith("2 file(s) saved - uploading in background");
  });

  it("go to the open import dialog alone, which closes and imports once", async () => {
    act(() => dialog.open());
    await settle(50);
    expect(screen.getByRole("dialog")).toBeTruthy();

    await drop(["/home/ann/talk.MP3", "/home/ann/notes.txt"]);
    await settle();
    expect(rows().map((row) => row.title)).toEqual(["Imported: Talk"]);
    expect(toasts.toastError).toHaveBeenCalledWith("File format is not allowed", expect.anything());
    // The page heard the same drop and left it to the dialog.
    await settle(CLAIM_GUARD_MS);
    expect(jobs()).toHaveLength(1);
    await settle(300);
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(shell.handlerCount("shell://drag-drop")).toBe(1);
  });

  it("that cannot be read say so and start nothing", async () => {
    await drop(["/gone/a.wav", "/gone/b.mp3"]);
    await settle();
    expect(toasts.toastError).toHaveBeenCalledWith("Could not read the dropped files");
    expect(rows()).toEqual([]);
  });

  it("leave no listener behind when the dialog closes while it is still registering", async () => {
    act(() => dialog.open());
    // Escape before the registrations have been answered.
    act(() => void document.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape" })));
    await settle(300);
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(shell.handlerCount("shell://drag-drop")).toBe(1);
    expect(shell.handlerCount("shell://drag-over")).toBe(1);
  });
});
