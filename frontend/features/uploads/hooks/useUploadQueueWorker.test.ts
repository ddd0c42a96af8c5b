import { installFakeShell } from "@shell/testing/fake-shell";
import { renderHook } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { startWorker, stopWorker } from "../api/upload-queue-worker";
import { useUploadQueueWorker } from "./useUploadQueueWorker";

vi.mock("../api/upload-queue-worker", () => ({ startWorker: vi.fn(), stopWorker: vi.fn() }));

afterEach(() => vi.clearAllMocks());

describe("useUploadQueueWorker", () => {
  it("runs the worker for the signed-in user only, and stops it at sign-out", () => {
    const shell = installFakeShell();
    const { rerender, unmount } = renderHook(({ uid }) => useUploadQueueWorker(uid), {
      initialProps: { uid: null as string | null },
    });
    expect(startWorker).not.toHaveBeenCalled();

    rerender({ uid: "u1" });
    expect(startWorker).toHaveBeenCalledWith({ userId: "u1" });
    rerender({ uid: "u2" });
    expect(stopWorker).toHaveBeenCalledTimes(1);
    expect(startWorker).toHaveBeenLastCalledWith({ userId: "u2" });
    rerender({ uid: null });
    expect(stopWorker).toHaveBeenCalledTimes(2);
    unmount();
    expect(startWorker).toHaveBeenCalledTimes(2);
    shell.uninstall();
  });

  it("never starts outside the desktop shell", () => {
    renderHook(() => useUploadQueueWorker("u1"));
    expect(startWorker).not.toHaveBeenCalled();
  });
});
