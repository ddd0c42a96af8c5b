import { renderHook } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { useSidebar } from "./useSidebar";

describe("useSidebar outside its provider", () => {
  it.each<[string, () => unknown, string]>([
    ["useSidebar", useSidebar, "useSidebar must be used within a SidebarProvider"],
  ])("%s fails with its message", (_name, hook, message) => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    expect(() => renderHook(hook)).toThrow(message);
  });
});
