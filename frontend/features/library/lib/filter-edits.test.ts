import { describe, expect, it } from "vitest";
import { filter } from "./test-helpers";
import { toggleFilterDay, toggleFilterLabel } from "./filter-edits";

describe("filter edits", () => {
  const labels = [
    { id: "a", name: "Alpha" },
    { id: "b", name: "Beta" },
  ];
  it("labels keep their order of choice; names are learnt and kept", () => {
    let next = toggleFilterLabel({ ...filter(["x"], null), tagNames: { x: "Kept" } }, "b", labels);
    next = toggleFilterLabel(next, "a", labels);
    expect(next.selectedTagIds).toEqual(["x", "b", "a"]);
    expect(next.tagNames).toEqual({ x: "Kept", a: "Alpha", b: "Beta" });
    expect(toggleFilterLabel(next, "b", labels).selectedTagIds).toEqual(["x", "a"]);
  });

  it("choosing the chosen day again clears it", () => {
    const once = toggleFilterDay(filter([], null), "2026-03-03");
    expect(once.selectedDate).toBe("2026-03-03");
    expect(toggleFilterDay(once, "2026-03-03").selectedDate).toBeNull();
    expect(toggleFilterDay(once, "2026-03-04").selectedDate).toBe("2026-03-04");
  });
});
