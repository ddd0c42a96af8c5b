import { beforeEach, describe, expect, it, vi } from "vitest";
import { fakeBackend } from "../../testing/fake-backend";
import { listCustomTemplates, normalizeTemplate } from "./custom-templates";

vi.mock("../api/requester", async () => ({
  networkRequester: (await import("../../testing/fake-backend")).fakeBackend.requester,
}));

beforeEach(() => {
  fakeBackend.reset();
  vi.spyOn(console, "warn").mockImplementation(() => undefined);
  vi.spyOn(console, "error").mockImplementation(() => undefined);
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
