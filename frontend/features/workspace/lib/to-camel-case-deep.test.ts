import { describe, expect, it } from "vitest";
import { toCamelCaseDeep } from "./to-camel-case-deep";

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
