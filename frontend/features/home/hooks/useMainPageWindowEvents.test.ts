import { renderHook } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { useMainPageWindowEvents } from "./useMainPageWindowEvents";

describe("useMainPageWindowEvents", () => {
  it("routes each window event to its handler, the latest one, until unmount", () => {
    const first = { onToggleMenu: vi.fn(), onOpenRecorderSync: vi.fn(), onUploadComplete: vi.fn() };
    const latest = {
      onToggleMenu: vi.fn(),
      onOpenRecorderSync: vi.fn(),
      onUploadComplete: vi.fn(),
    };
    const { rerender, unmount } = renderHook((handlers) => useMainPageWindowEvents(handlers), {
      initialProps: first,
    });
    rerender(latest);
    for (const name of [
      "toggle-titlebar-menu",
      "open-murvel-sync",
      "upload-complete",
      "auto-record-meeting",
    ]) {
      window.dispatchEvent(new Event(name));
    }
    expect(first.onToggleMenu).not.toHaveBeenCalled();
    expect(latest.onToggleMenu).toHaveBeenCalledTimes(1);
    expect(latest.onOpenRecorderSync).toHaveBeenCalledTimes(1);
    expect(latest.onUploadComplete).toHaveBeenCalledTimes(1);
    unmount();
    window.dispatchEvent(new Event("upload-complete"));
    expect(latest.onUploadComplete).toHaveBeenCalledTimes(1);
  });

  it("takes auto-record-meeting only when a handler is given", () => {
    const onAutoRecordMeeting = vi.fn();
    const base = { onToggleMenu: vi.fn(), onOpenRecorderSync: vi.fn(), onUploadComplete: vi.fn() };
    renderHook(() => useMainPageWindowEvents({ ...base, onAutoRecordMeeting }));
    const event = new CustomEvent("auto-record-meeting", { detail: { app: "zoom" } });
    window.dispatchEvent(event);
    expect(onAutoRecordMeeting).toHaveBeenCalledWith(event);
  });
});
