import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import {
  formatClockMmSs,
  formatDateShort,
  formatDateTimeShort,
  formatDayHeader,
  formatDurationWords,
  formatElapsedMmSs,
  formatIsoDate,
  formatTime12h,
  parseServerDate,
} from "./formatters";

describe("parseServerDate", () => {
  it.each([
    ["zone-less text is UTC", "2024-03-01 14:05:00", "2024-03-01T14:05:00.000Z"],
    ["Z", "2024-03-01T14:05:00Z", "2024-03-01T14:05:00.000Z"],
    ["positive offset", "2024-03-01T14:05:00+02:00", "2024-03-01T12:05:00.000Z"],
    ["negative offset counts", "2024-03-01T14:05:00-05:00", "2024-03-01T19:05:00.000Z"],
    ["negative offset with fractions", "2024-03-01T14:05:00.250-05:00", "2024-03-01T19:05:00.250Z"],
    ["zone-less ISO with T is UTC", "2024-03-01T14:05:00", "2024-03-01T14:05:00.000Z"],
    ["zone-less with fractions", "2024-03-01 14:05:00.5", "2024-03-01T14:05:00.500Z"],
  ])("%s", (_name, input, iso) => {
    expect(parseServerDate(input)?.toISOString()).toBe(iso);
  });

  it("passes a date through and answers nothing for a missing value", () => {
    const date = new Date(0);
    expect(parseServerDate(date)).toBe(date);
    expect(parseServerDate(null)).toBeNull();
    expect(parseServerDate(undefined)).toBeNull();
    expect(parseServerDate("")).toBeNull();
  });
});

// One zone west of UTC and one east with a half-hour offset, so a date that crosses midnight
// in one of them is caught.
const ZONES = [
  {
    zone: "America/New_York",
    iso: "2024-03-01",
    short: "Mar 1, 2024",
    dateTime: "Mar 1 at 9:05 AM",
    time: "9:05 am",
    header: { dayName: "TODAY", restOfDate: "MAR 1" },
    lateUtc: { iso: "2024-03-01", header: { dayName: "TODAY", restOfDate: "MAR 1" } },
  },
  {
    zone: "Asia/Kolkata",
    iso: "2024-03-01",
    short: "Mar 1, 2024",
    dateTime: "Mar 1 at 7:35 PM",
    time: "7:35 pm",
    header: { dayName: "TODAY", restOfDate: "MAR 1" },
    lateUtc: { iso: "2024-03-02", header: { dayName: "SATURDAY", restOfDate: "MAR 2" } },
  },
];

describe.each(ZONES)("calendar texts in $zone", (expected) => {
  const previousZone = process.env.TZ;
  beforeAll(() => {
    process.env.TZ = expected.zone;
  });
  afterAll(() => {
    process.env.TZ = previousZone;
  });
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date("2024-03-01T16:00:00Z"));
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  it("formats '2024-03-01 14:05:00' as 14:05 UTC", () => {
    const stamp = "2024-03-01 14:05:00";
    expect(formatIsoDate(stamp)).toBe(expected.iso);
    expect(formatDateShort(stamp)).toBe(expected.short);
    expect(formatDateTimeShort(stamp)).toBe(expected.dateTime);
    expect(formatTime12h(stamp)).toBe(expected.time);
    expect(formatDayHeader(stamp)).toEqual(expected.header);
  });

  it("puts a late-evening UTC time on the local calendar day", () => {
    const stamp = "2024-03-01T20:00:00Z";
    expect(formatIsoDate(stamp)).toBe(expected.lateUtc.iso);
    expect(formatDayHeader(stamp)).toEqual(expected.lateUtc.header);
  });

  it("adds the year only for another year", () => {
    expect(formatDateTimeShort("2023-03-01T12:00:00-05:00")).toMatch(/^Mar 1, 2023 at /);
    expect(formatDateTimeShort("2024-06-10T12:00:00Z")).not.toContain("2024");
  });

  it.each([null, undefined, "", "not a date"])("answers empty texts for %s", (value) => {
    expect(formatIsoDate(value)).toBe("");
    expect(formatDateShort(value)).toBe("");
    expect(formatDateTimeShort(value)).toBe("");
    expect(formatTime12h(value)).toBe("");
    expect(formatDayHeader(value)).toEqual({ dayName: "", restOfDate: "" });
  });
});

describe("durations and clocks", () => {
  it.each([
    [3600, "1 hr"],
    [3660, "1 hr 1 min"],
    [3661, "1 hr 1 min"],
    [59, "59 secs"],
    [1, "1 secs"],
    [0.5, "0 secs"],
    [90061, "25 hr 1 min"],
    [125, "2 min"],
    [0, ""],
    [-5, ""],
    [null, ""],
    [undefined, ""],
    [Number.NaN, ""],
  ])("formatDurationWords(%s) = %j", (seconds, text) => {
    expect(formatDurationWords(seconds)).toBe(text);
  });

  it.each([
    [-3, "0:00"],
    [59.6, "1:00"],
    [3725, "62:05"],
    [5, "0:05"],
    [null, null],
    [undefined, null],
    [Number.NaN, null],
  ])("formatClockMmSs(%s) = %j", (seconds, text) => {
    expect(formatClockMmSs(seconds)).toBe(text);
  });

  it.each([
    [0, "00:00"],
    [65_999, "01:05"],
    [6_000_000, "100:00"],
  ])("formatElapsedMmSs(%s) = %j", (ms, text) => {
    expect(formatElapsedMmSs(ms)).toBe(text);
  });
});

describe("formatDayHeader around midnight", () => {
  const previousZone = process.env.TZ;
  beforeAll(() => {
    process.env.TZ = "Europe/Berlin";
  });
  afterAll(() => {
    process.env.TZ = previousZone;
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  it("calls today's date TODAY at 00:10 local time and yesterday by its weekday", () => {
    vi.useFakeTimers({ toFake: ["Date"] });
    vi.setSystemTime(new Date(2024, 2, 1, 0, 10));
    expect(formatDayHeader(new Date(2024, 2, 1, 0, 5)).dayName).toBe("TODAY");
    expect(formatDayHeader(new Date(2024, 1, 29, 23, 55)).dayName).toBe("THURSDAY");
  });
});
