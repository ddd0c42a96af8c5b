import { describe, expect, it } from "vitest";
import { rootEntries, viewForPage } from "./palette-view";

describe("the palette's views", () => {
  const all = { chats: true, actions: true };
  const none = { chats: false, actions: false };
  it.each<[string, typeof all, string]>([
    ["home", all, "recordings"],
    ["ask", all, "chats"],
    ["tasks", all, "actions"],
    ["settings", all, "root"],
    ["ask", none, "root"],
    ["tasks", none, "root"],
  ])("on %s opens %s", (page, sources, view) => {
    expect(viewForPage(page, sources)).toBe(view);
  });

  it("lists only the views that exist, filtered by the typed text", () => {
    expect(rootEntries(none, "").map((e) => e.view)).toEqual(["recordings"]);
    expect(rootEntries(all, "  CHATS ").map((e) => e.view)).toEqual(["chats"]);
    expect(rootEntries(all, "search").map((e) => e.view)).toEqual([
      "recordings",
      "chats",
      "actions",
    ]);
    expect(rootEntries(all, "zzz")).toEqual([]);
  });
});
