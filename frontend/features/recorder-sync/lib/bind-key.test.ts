import { describe, expect, it } from "vitest";
import { bindKeyFor } from "./bind-key";

describe("what a sync sends", () => {
  it("binds to the user id cut or padded to 16 characters", () => {
    expect(bindKeyFor("abcdefghijklmnopqrstuvwxyz12")).toBe("abcdefghijklmnop");
    expect(bindKeyFor("abcdefghij")).toBe("abcdefghij000000");
    expect(() => bindKeyFor("")).toThrow("User ID is required to generate bind key");
  });
});
