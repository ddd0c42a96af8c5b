import type { InvokeArgs } from "@shell";
import { installFakeShell, type FakeShell } from "@shell/testing/fake-shell";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import * as toasts from "../../../shared/lib/toasts";
import { asPluginError, NodeSqlDatabase } from "../../../testing/node-sql-database";
import { PendingRecordingsList } from "./PendingRecordingsList";

let shell: FakeShell;
let db: NodeSqlDatabase;
let onDisk: Set<string>;

function handle(cmd: string, args: InvokeArgs | undefined): unknown {
  const a = (args ?? {}) as Record<string, unknown>;
  switch (cmd) {
    case "plugin:fs|exists":
      return onDisk.has(String(a.path));
    case "plugin:fs|remove":
      return void onDisk.delete(String(a.path));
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

function keep(id: string, status: string, job: string | null) {
  db.executeNow(
    `INSERT INTO local_recordings (id, title, created_at, duration, size, local_audio_path, mime_type, user_id, upload_status, last_error)
     VALUES ($1, $2, $3, 90000, 2048, $4, 'audio/wav', 'u1', $5, 'S3 upload failed with status 500')`,
    [id, `Call ${id}`, new Date().toISOString(), `/data/${id}.wav`, status],
  );
  if (job)
    db.executeNow(
      `INSERT INTO upload_queue (id, type, recording_id, status, retry_count, next_attempt_at, payload_json)
       VALUES ($1, 'upload_audio', $2, $3, 5, 9999999999, '{}')`,
      [`job-${id}`, id, job],
    );
}

beforeEach(() => {
  for (const level of ["info", "warn", "error"] as const)
    vi.spyOn(console, level).mockImplementation(() => undefined);
  for (const name of ["toastError", "toastSuccess"] as const)
    vi.spyOn(toasts, name).mockImplementation(() => "");
  db = new NodeSqlDatabase();
  onDisk = new Set();
  shell = installFakeShell({ handle });
});

afterEach(() => {
  shell.uninstall();
  vi.restoreAllMocks();
});

async function show() {
  render(
    <QueryClientProvider client={new QueryClient()}>
      <PendingRecordingsList />
    </QueryClientProvider>,
  );
  await screen.findAllByTestId("pending-card");
}

describe("kept recordings in the pending list", () => {
  it("retries a failed upload with a fresh series of attempts", async () => {
    keep("r1", "failed", "failed");
    await show();
    expect(screen.getByTestId("pending-card").textContent).toContain(
      "Upload failed — S3 upload failed with status 500 (saved locally)",
    );
    await act(async () => fireEvent.click(screen.getByLabelText("Retry upload")));
    await waitFor(() => expect(toasts.toastSuccess).toHaveBeenCalledWith("Retrying upload..."));
    expect(db.selectNow("SELECT status, retry_count FROM upload_queue")).toEqual([
      { status: "pending", retry_count: 0 },
    ]);
  });

  it("deletes a recording whose audio is already gone, with its row and job", async () => {
    keep("r2", "queued", "pending");
    await show();
    await act(async () => fireEvent.click(screen.getByLabelText("Delete recording")));
    await waitFor(() => expect(toasts.toastSuccess).toHaveBeenCalledWith("Recording deleted"));
    expect(db.selectNow("SELECT id FROM local_recordings")).toEqual([]);
    expect(db.selectNow("SELECT id FROM upload_queue")).toEqual([]);
    await waitFor(() => expect(screen.queryByTestId("pending-card")).toBeNull());
  });
});
