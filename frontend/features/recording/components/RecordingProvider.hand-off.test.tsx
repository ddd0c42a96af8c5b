import type { InvokeArgs } from "@shell";
import { installFakeShell, type FakeShell } from "@shell/testing/fake-shell";
import { act, render } from "@testing-library/react";
import { useLayoutEffect } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { analytics } from "../../../shared/analytics";
import * as toasts from "../../../shared/lib/toasts";
import { RecordingStatusProvider } from "../../../shared/recording-status";
import { asPluginError, NodeSqlDatabase } from "../../../testing/node-sql-database";
import { useRecording, type RecordingContextValue } from "../hooks/useRecording";
import { RecordingProvider } from "./RecordingProvider";
import { QuietClient } from "./test-helpers";

const FOLDER = "/data/local_recordings";

let shell: FakeShell;
let db: NodeSqlDatabase;
let files: Map<string, number>;
let failRename: boolean;
let finishes: number;
const seen = {} as { recording: RecordingContextValue };

function Probe() {
  const recording = useRecording();
  useLayoutEffect(() => {
    seen.recording = recording;
  });
  return null;
}

function handle(cmd: string, args: InvokeArgs | undefined): unknown {
  const a = (args ?? {}) as Record<string, unknown>;
  switch (cmd) {
    case "list_mic_devices":
      return [{ id: "windows_mic_name:Desk", name: "Desk", isDefault: true }];
    case "start_mic_capture":
      return { deviceName: "Desk", usedFallback: false };
    case "list_interrupted_recordings":
      return [];
    case "finish_recording_spool": {
      finishes += 1;
      const path = `${FOLDER}/${String(a.sessionId)}.wav`;
      files.set(path, 1_920_044);
      return { path, size: 1_920_044, channels: 2, durationMs: 60_000 };
    }
    case "plugin:path|resolve_directory":
      return "/data";
    case "plugin:path|join":
      return (a.paths as string[]).join("/");
    case "plugin:fs|rename":
      if (failRename) throw "rename: disk full";
      files.set(String(a.newPath), files.get(String(a.oldPath))!);
      files.delete(String(a.oldPath));
      return null;
    case "plugin:fs|stat":
      return { size: files.get(String(a.path)) ?? 0, mtime: 0, isFile: true, isDirectory: false };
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

beforeEach(() => {
  for (const level of ["info", "warn", "error", "debug"] as const)
    vi.spyOn(console, level).mockImplementation(() => undefined);
  vi.spyOn(analytics, "trackRecording").mockImplementation(() => undefined);
  for (const name of ["toastError", "toastInfo", "toastWarning"] as const)
    vi.spyOn(toasts, name).mockImplementation(() => "");
  db = new NodeSqlDatabase();
  files = new Map();
  failRename = false;
  finishes = 0;
  shell = installFakeShell({ handle });
  render(
    <RecordingStatusProvider>
      <RecordingProvider
        apiKeys={{ deepgram: "k".repeat(40) }}
        sessionOptions={{ createTranscriptionService: () => new QuietClient() }}
      >
        <Probe />
      </RecordingProvider>
    </RecordingStatusProvider>,
  );
});

afterEach(() => {
  shell.uninstall();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const rows = () =>
  db.selectNow<{
    id: string;
    title: string;
    duration: number;
    size: number;
    local_audio_path: string;
    created_at: string;
    user_id: string;
  }>(
    "SELECT id, title, duration, size, local_audio_path, created_at, user_id FROM local_recordings",
  );
const jobs = () =>
  db.selectNow<{ recording_id: string; payload_json: string }>(
    "SELECT recording_id, payload_json FROM upload_queue",
  );
const tracked = (event: string) =>
  vi
    .mocked(analytics.trackRecording)
    .mock.calls.filter(([name]) => name === event)
    .map(([, props]) => props);

describe("the hand-off after Stop", () => {
  it("keeps one WAV, one row and one job however often Stop is pressed, and frees the recorder", async () => {
    vi.useFakeTimers({ now: new Date(2026, 8, 3, 9, 5), toFake: ["Date"] });
    await act(() => seen.recording.startRecording());
    const done = vi.fn();
    await act(() =>
      Promise.all([seen.recording.stopAndUpload("u1", done), seen.recording.stopAndUpload("u1")]),
    );

    expect(finishes).toBe(1);
    const [row] = rows();
    expect(rows()).toHaveLength(1);
    expect(row).toMatchObject({
      title: "Conversation on Sept 3rd at 09:05",
      size: 1_920_044,
      user_id: "u1",
      local_audio_path: `${FOLDER}/${row!.id}.wav`,
      created_at: new Date(2026, 8, 3, 9, 5).toISOString(),
    });
    expect([...files.keys()]).toEqual([row!.local_audio_path]);
    expect(jobs().map((job) => [job.recording_id, JSON.parse(job.payload_json).size])).toEqual([
      [row!.id, 1_920_044],
    ]);
    expect(done).toHaveBeenCalledTimes(1);
    expect(toasts.toastInfo).toHaveBeenCalledWith("Recording saved - uploading in background");
    expect(tracked("recording_upload_started")).toEqual([
      expect.objectContaining({
        recording_id: row!.id,
        source: "recording",
        file_size_bytes: 1_920_044,
      }),
    ]);
    expect(seen.recording).toMatchObject({ status: "idle", panelMode: "hidden" });
    expect(seen.recording.pendingRecordings).toEqual([
      expect.objectContaining({ id: row!.id, status: "uploading", progress: 5, title: row!.title }),
    ]);
    // The recorder is free for the next recording at once.
    await act(() => seen.recording.startRecording());
    expect(seen.recording.status).toBe("recording");
  });

  it("keeps the audio and says so when saving fails, with no row and no job", async () => {
    await act(() => seen.recording.startRecording());
    failRename = true;
    const done = vi.fn();
    await act(() => seen.recording.stopAndUpload("u1", done));

    expect(rows()).toEqual([]);
    expect(jobs()).toEqual([]);
    expect([...files.keys()]).toHaveLength(1);
    expect(toasts.toastError).toHaveBeenCalledWith("Failed to save recording: rename: disk full");
    expect(tracked("recording_upload_failed")).toEqual([
      expect.objectContaining({ error_message: "rename: disk full", source: "recording" }),
    ]);
    expect(done).not.toHaveBeenCalled();
    expect(seen.recording.pendingRecordings).toEqual([
      expect.objectContaining({ status: "error", error: "rename: disk full" }),
    ]);
  });

  it("does nothing but log without a running recording", async () => {
    await act(() => seen.recording.stopAndUpload("u1"));
    expect(finishes).toBe(0);
    expect(seen.recording.pendingRecordings).toEqual([]);
    expect(console.error).toHaveBeenCalledWith(
      "[DesktopUpload][RecordingContext.stopAndUpload] No recording result to upload",
    );
  });
});
