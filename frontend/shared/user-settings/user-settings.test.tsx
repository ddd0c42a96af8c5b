import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, configure, renderHook, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { fakeBackend } from "../../testing/fake-backend";
import { DEFAULT_SUMMARY_CONFIG, getAppConfig } from "./app-config";
import { listCustomTemplates, normalizeTemplate } from "./custom-templates";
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

describe("summary configuration", () => {
  it.each([
    ["unreachable", "drop" as const],
    ["failing", { status: 500 }],
  ])("answers the defaults when the server is %s", async (_how, answer) => {
    fakeBackend.on("GET /api/v1/configs", answer);
    const config = await getAppConfig();
    expect(config).toEqual(DEFAULT_SUMMARY_CONFIG);
    expect(config.themes.map((t) => t.title)).toEqual([
      "Auto detect",
      "Meeting note",
      "Call note",
      "Interview note",
    ]);
    expect(config.languages).toEqual([{ code: "en", name: "English" }]);
  });

  it("maps the server's names, keeps an empty list empty and fills only what is missing", async () => {
    fakeBackend.on("GET /api/v1/configs", {
      body: {
        models: [],
        themes: [{ theme_id: "call_note", title: "Call", description: "Short" }],
      },
    });
    expect(await getAppConfig()).toEqual({
      version: "1.0.0",
      models: [],
      themes: [{ themeId: "call_note", title: "Call", description: "Short" }],
      languages: DEFAULT_SUMMARY_CONFIG.languages,
    });
  });
});

describe("custom templates", () => {
  it.each([
    [{ id: "7", theme_id: "srv" }, "srv"],
    [{ id: "7", themeId: "camel" }, "camel"],
    [{ id: "7" }, "custom:7"],
    [{ id: "" }, ""],
  ])("%j takes the theme id %s under both names", (raw, themeId) => {
    const template = normalizeTemplate(raw);
    expect([template.themeId, template.theme_id]).toEqual([themeId, themeId]);
  });

  it("lists nothing when the server sends no data", async () => {
    fakeBackend.on("GET /api/v1/custom-templates", { body: {} });
    expect(await listCustomTemplates()).toEqual([]);
  });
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
