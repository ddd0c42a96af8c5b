import { act, renderHook } from "@testing-library/react";
import { unzipSync } from "fflate";
import type { ReactNode } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeShell, type FakeShell } from "../../../../shell/js/testing/fake-shell";
import type { Recording } from "../../../shared/types/recording";
import { useBulkExport } from "../hooks/bulk-export-context";
import type { RecordingExportSources } from "../lib/recording-export";
import { BulkExportProvider, type BulkExportServices } from "./BulkExportProvider";

const toasts = vi.hoisted(() => ({ success: vi.fn(), error: vi.fn() }));
vi.mock("../../../shared/lib/toasts", () => ({
  toastSuccess: toasts.success,
  toastError: toasts.error,
}));

const recordings: Recording[] = ["r1", "r2", "r3", "r4", "r5"].map((id, i) => ({
  id,
  title: `Call ${i + 1}`,
  hasSummarization: true,
}));

const details = (text: string) => ({
  transcription: { transcription: text },
  summarizations: {
    s1: { processingStatus: "completed", summary: `# ${text}`, updatedAt: "2026-01-01" },
  },
});

interface Harness {
  services: BulkExportServices;
  chunks: Uint8Array[];
  saved: string[];
  discarded: number;
  saveAnswer: string | null;
  fail: Set<string>;
  onDetails?: (id: string) => void | Promise<void>;
  docx: RecordingExportSources["docx"];
  refuseWrites?: boolean;
}

function harness(): Harness {
  const h: Harness = {
    chunks: [],
    saved: [],
    discarded: 0,
    saveAnswer: "/home/ann/Exports/calls.zip",
    fail: new Set(),
    docx: async () => new TextEncoder().encode("docx"),
    services: {
      sources: async () => ({
        details: async (id) => {
          await h.onDetails?.(id);
          if (h.fail.has(id)) throw new Error("offline");
          return details(`Transcript of ${id}`);
        },
        docx: (...args) => h.docx(...args),
        audio: async () => null,
        mindMap: async () => null,
      }),
      archive: async () => ({
        sink: {
          write: async (chunk) => {
            if (h.refuseWrites) throw new Error("disk full");
            h.chunks.push(chunk.slice());
          },
        },
        save: async (zipName) => {
          h.saved.push(zipName);
          return h.saveAnswer;
        },
        discard: async () => void (h.discarded += 1),
      }),
    },
  };
  return h;
}

function archiveNames(h: Harness): string[] {
  const all = new Uint8Array(h.chunks.reduce((n, c) => n + c.length, 0));
  let at = 0;
  for (const c of h.chunks) {
    all.set(c, at);
    at += c.length;
  }
  return Object.keys(unzipSync(all));
}

const txt = { types: ["transcript" as const], formats: { transcript: "txt" } };

describe("BulkExportProvider", { timeout: 30_000 }, () => {
  let shell: FakeShell;
  let h: Harness;
  beforeEach(() => {
    shell = installFakeShell();
    h = harness();
    toasts.success.mockClear();
    toasts.error.mockClear();
  });
  afterEach(() => shell.uninstall());

  function mount() {
    const wrapper = ({ children }: { children: ReactNode }) => (
      <BulkExportProvider services={h.services}>{children}</BulkExportProvider>
    );
    return renderHook(() => useBulkExport(), { wrapper });
  }

  it("counts failed recordings apart and writes only the others", async () => {
    h.fail = new Set(["r2", "r4"]);
    const { result } = mount();
    let answer;
    await act(async () => {
      answer = await result.current.startExport(recordings, txt);
    });
    expect(answer).toEqual({ success: 3, failed: 2 });
    expect(result.current.status).toBe("completed");
    expect(archiveNames(h)).toEqual([
      "1_call-1_r1/transcription.txt",
      "3_call-3_r3/transcription.txt",
      "5_call-5_r5/transcription.txt",
    ]);
    expect(h.saved[0]).toMatch(/^murvel-bulk-export-5-recordings-\d+\.zip$/);
    expect(toasts.success.mock.calls.map(([text]) => text)).toEqual([
      "Exported: calls.zip",
      "Exported 3 of 5 recordings",
    ]);
  });

  it("stops after the recording in progress when cancelled, and writes nothing", async () => {
    const { result } = mount();
    h.onDetails = (id) => {
      if (id === "r2") result.current.cancelExport();
    };
    let answer;
    await act(async () => {
      answer = await result.current.startExport(recordings, txt);
    });
    expect(answer).toEqual({ success: 0, failed: 0 });
    expect(result.current.status).toBe("cancelled");
    expect(h.saved).toEqual([]);
    expect(h.discarded).toBe(1);
    expect(toasts.success).toHaveBeenCalledWith("Export cancelled");
  });

  it("ends quietly as cancelled when the save dialog is dismissed", async () => {
    h.saveAnswer = null;
    const { result } = mount();
    await act(async () => void (await result.current.startExport(recordings.slice(0, 1), txt)));
    expect(h.saved[0]).toMatch(/^call-1-export-\d+\.zip$/);
    expect(result.current.status).toBe("cancelled");
    expect(toasts.success).not.toHaveBeenCalled();
  });

  it("refuses a second export while one runs and leaves the first alone", async () => {
    let release!: () => void;
    const gate = new Promise<void>((resolve) => (release = resolve));
    h.onDetails = () => gate;
    const { result } = mount();
    let first!: Promise<unknown>;
    act(() => {
      first = result.current.startExport(recordings.slice(0, 2), txt);
    });
    expect(result.current.exportingRecordingIds).toEqual(new Set(["r1", "r2"]));
    let second;
    await act(async () => {
      second = await result.current.startExport(recordings, txt);
    });
    expect(second).toEqual({ success: 0, failed: 0 });
    expect(toasts.error).toHaveBeenCalledWith("An export is already in progress");
    release();
    await act(async () => void (await first));
    expect(result.current.result).toEqual({ success: 2, failed: 0 });
    expect(toasts.success).toHaveBeenLastCalledWith("Exported 2 recordings");
  });

  it("leaves out DOCX files the backend cannot make and still succeeds", async () => {
    h.docx = async () => null;
    const { result } = mount();
    await act(
      async () =>
        void (await result.current.startExport(recordings.slice(0, 1), {
          types: ["summary", "transcript"],
          formats: { summary: "docx", transcript: "md" },
        })),
    );
    expect(archiveNames(h)).toEqual(["1_call-1_r1/transcription.md"]);
    expect(toasts.success).toHaveBeenLastCalledWith("Exported 1 recording");
  });

  it("fails the export when the archive cannot be written, and removes it", async () => {
    h.refuseWrites = true;
    const { result } = mount();
    await act(async () => {
      await expect(result.current.startExport(recordings.slice(0, 2), txt)).rejects.toThrow(
        "disk full",
      );
    });
    expect(result.current.status).toBe("error");
    expect(result.current.error).toBe("disk full");
    expect(h.discarded).toBe(1);
    expect(toasts.error).toHaveBeenCalledWith("Failed to export recordings");
  });
});
