import { describe, expect, it } from "vitest";
import { initialSidebarCollapsed, storeSidebarCollapsed } from "./sidebar-state";

const stored = (value: string | null): Pick<Storage, "getItem"> => ({ getItem: () => value });
const unreadable: Pick<Storage, "getItem"> = {
  getItem: () => {
    throw new Error("SecurityError");
  },
};

describe("the sidebar's start state", () => {
  it.each<[string, number, Pick<Storage, "getItem">, boolean]>([
    ["narrow window, stored expanded: collapsed", 767, stored("false"), true],
    ["narrow window, nothing stored: collapsed", 500, stored(null), true],
    ["768 px counts as wide", 768, stored("false"), false],
    ["wide window, stored collapsed", 1280, stored("true"), true],
    ["wide window, stored expanded", 1280, stored("false"), false],
    ["wide window, nothing stored: expanded", 1280, stored(null), false],
    ["wide window, another text: expanded", 1280, stored("yes"), false],
    ["unreadable storage: expanded", 1280, unreadable, false],
  ])("%s", (_case, width, storage, collapsed) => {
    expect(initialSidebarCollapsed(width, storage)).toBe(collapsed);
  });
});

describe("storing the sidebar state", () => {
  it.each([
    [true, "true"],
    [false, "false"],
  ])("collapsed %s is stored as %j and read back", (collapsed, text) => {
    const values = new Map<string, string>();
    const storage = {
      getItem: (key: string) => values.get(key) ?? null,
      setItem: (key: string, value: string) => void values.set(key, value),
    };
    storeSidebarCollapsed(storage, collapsed);
    expect(values.get("murvel-sidebar-collapsed")).toBe(text);
    expect(initialSidebarCollapsed(1280, storage)).toBe(collapsed);
  });

  it("a refused write is ignored", () => {
    const full = {
      setItem: () => {
        throw new Error("QuotaExceededError");
      },
    };
    expect(() => storeSidebarCollapsed(full, true)).not.toThrow();
  });
});
