import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, configure, renderHook, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { fakeBackend } from "../../testing/fake-backend";
import { useUserSettings } from "./user-settings";

// Shared machines run many suites at once; a second is too little to wait.
configure({ asyncUtilTimeout: 5_000 });
vi.mock("../api/requester", async () => ({
  networkRequester: (await import("../../testing/fake-backend")).fakeBackend.requester,
}));

beforeEach(() => {
  fakeBackend.reset();
  vi.spyOn(console, "warn").mockImplementation(() => undefined);
  vi.spyOn(console, "error").mockImplementation(() => undefined);
});

describe("useUserSettings", () => {
  it("shows a change at once and puts the earlier value back when the server refuses it", async () => {
    const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
    const wrapper = ({ children }: { children: ReactNode }) => (
      <QueryClientProvider client={queryClient}>{children}</QueryClientProvider>
    );
    let answerPatch: (() => void) | undefined;
    fakeBackend.on("GET /api/v1/settings", {
      body: { settings: { autoTranscription: true, conversationLanguage: "en" } },
    });
    fakeBackend.on(
      "PATCH /api/v1/settings/conversationLanguage",
      () => new Promise((done) => (answerPatch = () => done({ status: 500 }))),
    );
    const { result } = renderHook(() => useUserSettings(), { wrapper });
    await waitFor(() => expect(result.current.settings?.conversationLanguage).toBe("en"));

    let update: Promise<unknown> | undefined;
    act(() => {
      update = result.current.updateSetting({ setting: "conversationLanguage", value: "fr" });
    });
    await waitFor(() => expect(result.current.settings?.conversationLanguage).toBe("fr"));
    await waitFor(() => expect(answerPatch).toBeDefined());
    // The refetch after the failure fails too: only the rollback can bring "en" back.
    fakeBackend.on("GET /api/v1/settings", "drop");
    answerPatch!();
    await expect(update).rejects.toThrow();
    await waitFor(() => expect(result.current.settings?.conversationLanguage).toBe("en"));
    expect(fakeBackend.requests.at(-1)?.path).toBe("/api/v1/settings");
  });
});
