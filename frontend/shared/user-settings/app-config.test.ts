import { beforeEach, describe, expect, it, vi } from "vitest";
import { fakeBackend } from "../../testing/fake-backend";
import { DEFAULT_SUMMARY_CONFIG, getAppConfig } from "./app-config";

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
