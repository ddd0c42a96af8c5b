import { describe, expect, it } from "vitest";
import { toCamelCaseDeep } from "./to-camel-case-deep";
import { WEBHOOK_URL_ERROR, webhookUrlError } from "./webhook-url";

describe("toCamelCaseDeep", () => {
  it("converts keys at every level, lists element by element, and leaves other values", () => {
    const when = new Date(0);
    expect(
      toCamelCaseDeep({
        last_used_at: "2025-03-04",
        key_2_factor: 1,
        nested_list: [{ key_prefix: "mk_" }, "plain_text", null],
        at_time: when,
      }),
    ).toEqual({
      lastUsedAt: "2025-03-04",
      key_2Factor: 1,
      nestedList: [{ keyPrefix: "mk_" }, "plain_text", null],
      atTime: when,
    });
    expect(toCamelCaseDeep("snake_case")).toBe("snake_case");
  });
});

describe("webhookUrlError", () => {
  it.each([
    ["http://hooks.example.com/x", WEBHOOK_URL_ERROR],
    ["javascript:alert(1)", WEBHOOK_URL_ERROR],
    ["https://", WEBHOOK_URL_ERROR],
    ["hooks.example.com", WEBHOOK_URL_ERROR],
    ["", WEBHOOK_URL_ERROR],
    ["  https://hooks.example.com/murvel?x=1  ", null],
  ])("%j → %s", (text, error) => {
    expect(webhookUrlError(text)).toBe(error);
  });
});
