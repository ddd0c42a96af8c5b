import { describe, expect, it } from "vitest";
import {
  formatDateTimeValue,
  monthCells,
  parseDateTime,
  popoverPosition,
  stepMonth,
  to12Hour,
  to24Hour,
  triggerLabel,
} from "./date-time-value";

describe("picker values", () => {
  it.each([
    ["2026-03-05T09:07", "2026-03-05T09:07"],
    ["2026-03-05", "2026-03-05T00:00"],
    ["2026-12-31T23:59", "2026-12-31T23:59"],
  ])("%s round-trips as %s", (text, written) => {
    expect(formatDateTimeValue(parseDateTime(text)!)).toBe(written);
  });

  it.each(["", "tomorrow", "2026-02-30T10:00", "2026-13-01", "2026-01-01T24:00"])(
    "reads %j as no value",
    (text) => expect(parseDateTime(text)).toBeNull(),
  );

  it.each([
    [0, 12, "AM"],
    [1, 1, "AM"],
    [11, 11, "AM"],
    [12, 12, "PM"],
    [13, 1, "PM"],
    [23, 11, "PM"],
  ] as const)("hour %i is %i %s and back", (hour24, hour12, period) => {
    expect(to12Hour(hour24)).toEqual({ hour: hour12, period });
    expect(to24Hour(hour12, period)).toBe(hour24);
  });

  it("labels a date, with the year only when it is not this one", () => {
    const value = parseDateTime("2026-03-05")!;
    expect(triggerLabel(value, 2026)).toBe("Mar 5 at 12:00 AM");
    expect(triggerLabel(parseDateTime("2025-11-20T15:04")!, 2026)).toBe("Nov 20, 2025 at 3:04 PM");
  });
});

describe("the month grid", () => {
  it("fills February 2026 (from a Sunday, 28 days) to 35 cells ending on March 7", () => {
    const cells = monthCells(2026, 1);
    expect(cells).toHaveLength(35);
    expect(cells[0]).toMatchObject({ month: 1, day: 1, inMonth: true });
    expect(cells.slice(-7).map((c) => `${c.month}/${c.day}`)).toEqual([
      "2/1",
      "2/2",
      "2/3",
      "2/4",
      "2/5",
      "2/6",
      "2/7",
    ]);
  });

  it("needs 42 cells for a 31-day month starting on a Saturday (August 2026)", () => {
    const cells = monthCells(2026, 7);
    expect(cells).toHaveLength(42);
    expect(cells.filter((c) => !c.inMonth && c.month === 6)).toHaveLength(6);
    expect(cells[6]).toMatchObject({ month: 7, day: 1, inMonth: true });
  });

  it("steps back from January into December of the year before", () => {
    expect(stepMonth(2026, 0, -1)).toEqual({ year: 2025, month: 11 });
    expect(stepMonth(2025, 11, 1)).toEqual({ year: 2026, month: 0 });
  });
});

describe("popover placement", () => {
  const window = { width: 1000, height: 800 };
  it.each([
    ["near the bottom: above", { top: 740, bottom: 772, left: 100 }, true, 740 - 8 - 400],
    ["near the top: below", { top: 40, bottom: 72, left: 100 }, false, 80],
    ["mid-window with room above: above", { top: 500, bottom: 532, left: 100 }, true, 92],
  ])("a trigger %s", (_case, trigger, above, top) => {
    expect(popoverPosition(trigger, 400, window)).toMatchObject({ above, top });
  });

  it("keeps a tall popover inside the window", () => {
    expect(popoverPosition({ top: 300, bottom: 332, left: 900 }, 700, window)).toEqual({
      above: false,
      top: 800 - 700 - 8,
      left: 1000 - 348,
    });
  });
});
