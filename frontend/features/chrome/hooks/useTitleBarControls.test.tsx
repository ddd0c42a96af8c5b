import { renderHook } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { useTitleBarControls, useTitleBarControlsContext } from "./useTitleBarControls";

describe("useTitleBarControls outside its provider", () => {
  it.each<[string, () => unknown, string]>([
    [
      "useTitleBarControlsContext",
      useTitleBarControlsContext,
      "useTitleBarControlsContext must be used within a TitleBarControlsProvider",
    ],
    [
      "useTitleBarControls",
      () => useTitleBarControls(null),
      "useTitleBarControlsContext must be used within a TitleBarControlsProvider",
    ],
  ])("%s fails with its message", (_name, hook, message) => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    expect(() => renderHook(hook)).toThrow(message);
  });
});
