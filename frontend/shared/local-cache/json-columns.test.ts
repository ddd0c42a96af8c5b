import { afterEach, describe, expect, it, vi } from "vitest";
import { parseJsonOrNull, stringifyJsonOrNull, timestampOrNow } from "./json-columns";

afterEach(() => vi.useRealTimers());

describe("parseJsonOrNull", () => {
  it.each<[string | null | undefined, unknown]>([
    ['{"a":[1,null]}', { a: [1, null] }],
    ["0", 0],
    ["", null],
    [null, null],
    [undefined, null],
    ["{oops", null],
    ["undefined", null],
  ])("%j reads as %j", (text, expected) => {
    expect(parseJsonOrNull(text)).toEqual(expected);
  });
});

describe("stringifyJsonOrNull", () => {
  const circular: Record<string, unknown> = {};
  circular.self = circular;
  it.each<[string, unknown, string | null]>([
    ["an object", { a: 1 }, '{"a":1}'],
    ["false", false, "false"],
    ["null", null, null],
    ["undefined", undefined, null],
    ["a function", () => 1, null],
    ["a circular object", circular, null],
  ])("%s gives %j", (_, value, expected) => {
    expect(stringifyJsonOrNull(value)).toBe(expected);
  });
});

describe("timestampOrNow", () => {
  it.each<[string | null | undefined, string]>([
    ["2024-05-01T10:00:00Z", "2024-05-01T10:00:00Z"],
    [" 2024 ", " 2024 "],
    ["   ", "2030-01-02T03:04:05.000Z"],
    ["", "2030-01-02T03:04:05.000Z"],
    [null, "2030-01-02T03:04:05.000Z"],
    [undefined, "2030-01-02T03:04:05.000Z"],
  ])("%j gives %j", (value, expected) => {
    vi.useFakeTimers({ now: new Date("2030-01-02T03:04:05Z") });
    expect(timestampOrNow(value)).toBe(expected);
  });
});
