import { renderHook } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { useSearch } from "./useSearch";
import { useSidebar } from "./useSidebar";
import { useTitleBarControls, useTitleBarControlsContext } from "./useTitleBarControls";

describe("the title bar's contexts outside their providers", () => {
  it.each<[string, () => unknown, string]>([
    ["useSearch", useSearch, "useSearch must be used within a SearchProvider"],
    ["useSidebar", useSidebar, "useSidebar must be used within a SidebarProvider"],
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
