import { renderHook } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { useSearch } from "./useSearch";

describe("useSearch outside its provider", () => {
  it.each<[string, () => unknown, string]>([
    ["useSearch", useSearch, "useSearch must be used within a SearchProvider"],
  ])("%s fails with its message", (_name, hook, message) => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    expect(() => renderHook(hook)).toThrow(message);
  });
});
