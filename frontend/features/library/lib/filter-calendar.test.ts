import { describe, expect, it } from "vitest";
import { calendarCells, shiftMonth } from "./filter-calendar";

describe("the calendar's cells", () => {
  it.each<[string, number, number, number, string, string]>([
    // March 2026 starts on a Sunday: no days of February lead it.
    ["a month starting on a Sunday", 2026, 2, 35, "2026-03-01", "2026-04-04"],
    // January 2026 ends on a Saturday: no row of February follows.
    ["a month ending on a Saturday", 2026, 0, 35, "2025-12-28", "2026-01-31"],
    // February 2026: Sunday the 1st to Saturday the 28th, four rows exactly.
    ["a month that is exactly four weeks", 2026, 1, 28, "2026-02-01", "2026-02-28"],
    ["a leap February", 2024, 1, 35, "2024-01-28", "2024-03-02"],
  ])("%s", (_case, year, month, count, first, last) => {
    const cells = calendarCells(year, month);
    expect(cells).toHaveLength(count);
    expect(cells[0]?.date).toBe(first);
    expect(cells.at(-1)?.date).toBe(last);
    const inside = cells.filter((cell) => !cell.outside);
    expect(inside[0]?.day).toBe(1);
    expect(inside).toHaveLength(new Date(year, month + 1, 0).getDate());
    expect(
      cells
        .filter((cell) => cell.outside)
        .every((cell) => !cell.date.startsWith(`${year}-${String(month + 1).padStart(2, "0")}`)),
    ).toBe(true);
  });

  it("months step across year ends", () => {
    expect(shiftMonth(2026, 0, -1)).toEqual({ year: 2025, month: 11 });
    expect(shiftMonth(2025, 11, 1)).toEqual({ year: 2026, month: 0 });
  });
});
