import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, configure, renderHook, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { countPendingEdits } from "../../../shared/pending-edits";
import { fakeBackend, type FakeAnswer } from "../../../testing/fake-backend";
import { AuthContext, type AuthContextValue } from "../../auth";
import { usePendingEditSync } from "./usePendingEditSync";
import { useRecordingDetail } from "./useRecordingDetail";

// Shared machines run many suites at once; a second is too little to wait.
configure({ asyncUtilTimeout: 5_000 });
vi.mock("../../../shared/api/requester", async () => ({
  networkRequester: (await import("../../../testing/fake-backend")).fakeBackend.requester,
}));
vi.mock("../../../shared/local-cache/local-cache", () => ({
  loadCachedRecordingDetail: async () => null,
  saveCachedRecordingDetail: async () => undefined,
  deleteCachedRecordingDetail: async () => undefined,
}));
const toasts = vi.hoisted(() => ({ errors: [] as string[] }));
vi.mock("../../../shared/lib/toasts", () => ({
  toastError: (message: string) => toasts.errors.push(message),
}));

const auth = { user: { uid: "u1" } } as unknown as AuthContextValue;

function usePage(id: string) {
  const detail = useRecordingDetail(id);
  const sync = usePendingEditSync({
    uid: "u1",
    recordingId: id,
    orgContext: detail.orgContext,
    fetchedAt: detail.fetchedAt,
  });
  return { detail, sync };
}

function mount() {
  const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={queryClient}>
      <AuthContext.Provider value={auth}>{children}</AuthContext.Provider>
    </QueryClientProvider>
  );
  return renderHook(() => usePage("r1"), { wrapper });
}

// The server's state: the summary it holds, changed only by a PATCH it accepts.
let serverText: string;
let patchAnswers: FakeAnswer[];

const shownText = (page: ReturnType<typeof usePage>) =>
  ((
    page.detail.data?.summarizations as Record<string, { summary?: { markdown?: string } | string }>
  )?.s1?.summary as { markdown?: string } | string | undefined) ?? undefined;

const markdownOf = (value: unknown) =>
  typeof value === "string" ? value : (value as { markdown?: string } | undefined)?.markdown;

beforeEach(() => {
  fakeBackend.reset();
  localStorage.clear();
  toasts.errors.length = 0;
  serverText = "Server text";
  patchAnswers = [];
  vi.spyOn(console, "warn").mockImplementation(() => undefined);
  vi.spyOn(console, "error").mockImplementation(() => undefined);
  fakeBackend.on("GET /api/v1/organization/current", { body: { organization: null } });
  fakeBackend.on("GET /api/v1/recordings/r1", () => ({
    body: {
      recording: { id: "r1", title: "Weekly" },
      summarizations: {
        s1: { summarizationId: "s1", processingStatus: "completed", summary: serverText },
      },
    },
  }));
  fakeBackend.on("PATCH /api/v1/summarize/s1/markdown", (request) => {
    const answer = patchAnswers.shift() ?? { status: 200, body: { success: true } };
    if (answer !== "drop" && (answer.status ?? 200) < 300) {
      serverText = (request.body as { markdown: string }).markdown;
    }
    return answer;
  });
});

describe("unsent summary edits", () => {
  it("survive a dropped PATCH and a poll with the old text, then reach the server", async () => {
    patchAnswers = ["drop", { status: 503 }];
    const { result } = mount();
    await waitFor(() => expect(markdownOf(shownText(result.current))).toBe("Server text"));

    let outcome: string | undefined;
    await act(async () => {
      result.current.detail.updateSummaryMarkdown("s1", "My text");
      outcome = await result.current.sync.saveSummary("s1", "My text");
    });
    expect(outcome).toBe("pending");
    expect(countPendingEdits("u1")).toBe(1);

    // The poll answers the old text; the fetch triggers a resend that the server refuses (503).
    await act(async () => void (await result.current.detail.refetch()));
    await waitFor(() => expect(fakeBackend.count("PATCH /api/v1/summarize/s1/markdown")).toBe(2));
    expect(markdownOf(shownText(result.current))).toBe("My text");
    expect(serverText).toBe("Server text");

    // The next fetch's resend goes through.
    await act(async () => void (await result.current.detail.refetch()));
    await waitFor(() => expect(serverText).toBe("My text"));
    await waitFor(() => expect(countPendingEdits("u1")).toBe(0));
    expect(markdownOf(shownText(result.current))).toBe("My text");
    expect(toasts.errors).toEqual([]);
  });

  it("ends an edit the server refuses with a toast, and shows the server's text again", async () => {
    patchAnswers = [{ status: 403, body: { error: "Read-only recording" } }];
    const { result } = mount();
    await waitFor(() => expect(result.current.detail.data).toBeDefined());
    await act(async () => {
      result.current.detail.updateSummaryMarkdown("s1", "My text");
      expect(await result.current.sync.saveSummary("s1", "My text")).toBe("rejected");
    });
    expect(toasts.errors).toEqual(["Your summary change was not saved"]);
    expect(countPendingEdits("u1")).toBe(0);
    await waitFor(() => expect(markdownOf(shownText(result.current))).toBe("Server text"));
  });

  it("survives a reload and is sent when the page opens again", async () => {
    patchAnswers = ["drop"];
    const first = mount();
    await waitFor(() => expect(first.result.current.detail.data).toBeDefined());
    await act(async () => void (await first.result.current.sync.saveSummary("s1", "Kept")));
    first.unmount();
    expect(countPendingEdits("u1")).toBe(1);

    // Opening sends at once (refused with a 500 here); the first fetch sends again.
    patchAnswers = [{ status: 500 }];
    const second = mount();
    await waitFor(() => expect(markdownOf(shownText(second.result.current))).toBe("Kept"));
    await waitFor(() => expect(serverText).toBe("Kept"));
    expect(countPendingEdits("u1")).toBe(0);
    expect(markdownOf(shownText(second.result.current))).toBe("Kept");
  });

  it("sends nothing for a blank text", async () => {
    const { result } = mount();
    await waitFor(() => expect(result.current.detail.data).toBeDefined());
    await act(async () => void (await result.current.sync.saveSummary("s1", "  \n ")));
    expect(fakeBackend.count("PATCH /api/v1/summarize/s1/markdown")).toBe(0);
    expect(countPendingEdits("u1")).toBe(0);
  });
});
