import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { AuthContext, type AuthContextValue } from "../../auth";
import { toastError, toastSuccess } from "../../../shared/lib/toasts";
import type { DeviceSyncService } from "../api/device-sync-service";
import { DRIVE_DETECTION_INTERVAL_MS, useDeviceSync } from "../hooks/useDeviceSync";
import type { AdapterSet, DeviceFile, DeviceSyncResult } from "../lib/types";
import { DeviceSyncProvider } from "./DeviceSyncProvider";
import { MurvelDriveSyncSheet } from "./MurvelDriveSyncSheet";

vi.mock("../../../shared/lib/toasts", () => ({ toastSuccess: vi.fn(), toastError: vi.fn() }));

const signedIn = { user: { uid: "uid-ann" } } as unknown as AuthContextValue;

const file = (name: string, size = 1_600_000): DeviceFile => ({
  fullPath: `/media/ann/MURVEL/RECORD/${name}`,
  devicePath: name,
  folder: name,
  filename: name,
  size,
});

/** A recorder whose plugged drives and backend answers each test sets. */
function fakeService() {
  const state = {
    roots: ["/media/ann/MURVEL"],
    unsynced: [file("REC20250102030405.wav"), file("REC250103101112.wav")],
  };
  const service = {
    initialize: vi.fn(),
    getDriveRoots: vi.fn(async () => state.roots),
    getStoredDirectoryHandle: vi.fn(async () => null),
    listUnsyncedFiles: vi.fn(async () => state.unsynced),
    deleteFile: vi.fn(async () => {}),
    syncFiles: vi.fn(async (files: DeviceFile[]): Promise<DeviceSyncResult> => ({
      successCount: files.length,
      errorCount: 0,
      failedFiles: [],
      message: `Successfully synced ${files.length} files`,
    })),
  };
  return { state, service };
}

function Status() {
  const { connectionState, selectedRoot, isDetecting } = useDeviceSync();
  return (
    <>
      <p data-testid="status">{`${connectionState} ${String(selectedRoot)}`}</p>
      <p data-testid="detecting">{String(isDetecting)}</p>
    </>
  );
}

function renderSheet(service: ReturnType<typeof fakeService>["service"], onClose = vi.fn()) {
  const onSyncComplete = vi.fn();
  const view = (open: boolean) => (
    <AuthContext.Provider value={signedIn}>
      <DeviceSyncProvider
        service={service as unknown as DeviceSyncService}
        makeAdapters={() => ({}) as AdapterSet}
        desktop
      >
        <Status />
        <MurvelDriveSyncSheet isOpen={open} onClose={onClose} onSyncComplete={onSyncComplete} />
      </DeviceSyncProvider>
    </AuthContext.Provider>
  );
  const result = render(view(false));
  return {
    ...result,
    open: () => result.rerender(view(true)),
    close: () => result.rerender(view(false)),
    onClose,
    onSyncComplete,
  };
}

const rows = () => screen.getAllByRole("button", { pressed: true });

beforeEach(() => vi.clearAllMocks());
afterEach(() => vi.useRealTimers());

describe("drive detection", () => {
  it("selects the first recorder at once and follows plugging and unplugging", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: false });
    const { state, service } = fakeService();
    state.roots = ["/media/ann/MURVEL", "/media/ann/murvel1"];
    renderSheet(service);
    await act(async () => {});
    expect(screen.getByTestId("status").textContent).toBe("connected /media/ann/MURVEL");
    state.roots = ["/media/ann/murvel1"];
    await act(async () => void vi.advanceTimersByTime(DRIVE_DETECTION_INTERVAL_MS));
    expect(screen.getByTestId("status").textContent).toBe("connected /media/ann/murvel1");
    state.roots = [];
    await act(async () => void vi.advanceTimersByTime(DRIVE_DETECTION_INTERVAL_MS));
    expect(screen.getByTestId("status").textContent).toBe("disconnected null");
  });

  it("ends the visible check when a background check overtakes it", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: false });
    const { service } = fakeService();
    let answerFirst: (roots: string[]) => void = () => undefined;
    service.getDriveRoots.mockImplementationOnce(
      () => new Promise<string[]>((done) => (answerFirst = done)),
    );
    renderSheet(service);
    await act(async () => {});
    expect(screen.getByTestId("detecting").textContent).toBe("true");
    await act(async () => void vi.advanceTimersByTime(DRIVE_DETECTION_INTERVAL_MS));
    expect(screen.getByTestId("status").textContent).toBe("connected /media/ann/MURVEL");
    await act(async () => answerFirst(["/media/ann/stale"]));
    expect(screen.getByTestId("detecting").textContent).toBe("false");
    // The overtaken answer is not taken.
    expect(screen.getByTestId("status").textContent).toBe("connected /media/ann/MURVEL");
  });
});

describe("the sheet", () => {
  it("scans on opening, shows each file, and keeps a failed file listed and selected", async () => {
    const { service } = fakeService();
    service.syncFiles.mockResolvedValueOnce({
      successCount: 1,
      errorCount: 1,
      failedFiles: [
        { devicePath: "REC250103101112.wav", error: "S3 upload failed with status 500" },
      ],
      message: "Synced 1 files (1 failed)",
    });
    const sheet = renderSheet(service);
    await waitFor(() => expect(screen.getByTestId("status").textContent).toMatch(/^connected/));
    sheet.open();
    await waitFor(() => expect(rows()).toHaveLength(2));
    expect(screen.getByText("2 of 2 files • 3.05 MB")).toBeTruthy();
    expect(screen.getAllByText("1.53 MB • 100s • REC20250102030405.wav")).toHaveLength(1);

    fireEvent.click(screen.getByRole("button", { name: "Done Selection" }));
    await waitFor(() => expect(toastError).toHaveBeenCalledWith("Synced 1 files (1 failed)"));
    expect(sheet.onSyncComplete).toHaveBeenCalled();
    expect(service.syncFiles.mock.calls[0]![0].map((f) => f.devicePath)).toEqual([
      "REC20250102030405.wav",
      "REC250103101112.wav",
    ]);
    expect(rows().map((row) => within(row).getByText(/•/).textContent)).toEqual([
      "1.53 MB • 100s • REC250103101112.wav",
    ]);
  });

  it("says when everything is synced, and a failed closing call is not shown as success", async () => {
    const { state, service } = fakeService();
    state.unsynced = [];
    const sheet = renderSheet(service);
    await waitFor(() => expect(screen.getByTestId("status").textContent).toMatch(/^connected/));
    sheet.open();
    await waitFor(() =>
      expect(toastSuccess).toHaveBeenCalledWith("All recordings already synced."),
    );
    expect(screen.getByText("All recordings synced")).toBeTruthy();

    state.unsynced = [file("A.wav")];
    service.syncFiles.mockResolvedValueOnce({
      successCount: 1,
      errorCount: 0,
      failedFiles: [],
      completionError: "POST /api/v1/sync/complete failed with status 503",
      message:
        "Uploaded 1 file, but finishing the sync failed: POST /api/v1/sync/complete failed with status 503",
    });
    // Opened again once a new recording is on the drive.
    sheet.close();
    sheet.open();
    await waitFor(() => expect(rows()).toHaveLength(1));
    fireEvent.click(screen.getByRole("button", { name: "Done Selection" }));
    await waitFor(() =>
      expect(toastError).toHaveBeenCalledWith(expect.stringContaining("finishing the sync failed")),
    );
  });

  it("closes with a message when the recorder is unplugged while it is open", async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const { state, service } = fakeService();
    const sheet = renderSheet(service);
    await waitFor(() => expect(screen.getByTestId("status").textContent).toMatch(/^connected/));
    sheet.open();
    await waitFor(() => expect(rows()).toHaveLength(2));
    state.roots = [];
    await act(async () => void vi.advanceTimersByTime(DRIVE_DETECTION_INTERVAL_MS));
    await waitFor(() => expect(sheet.onClose).toHaveBeenCalled());
    expect(toastError).toHaveBeenCalledWith("Murvel drive disconnected.");
  });
});
