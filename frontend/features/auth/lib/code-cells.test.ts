import { describe, expect, it } from "vitest";
import {
  backspaceInCell,
  isComplete,
  pasteIntoCells,
  typeIntoCell,
  type CellsChange,
} from "./code-cells";

const cells = (text: string) => text.split("").map((c) => (c === "_" ? "" : c));
const change = (text: string, focus: number): CellsChange => ({ cells: cells(text), focus });

describe("typing into a cell", () => {
  it.each<[string, number, string, CellsChange]>([
    ["______", 0, "4", change("4_____", 1)],
    ["4_____", 1, "a", change("4_____", 1)],
    ["42____", 1, "", change("4_____", 1)],
    ["_____", 5, "9", change("_____9", 5)],
    ["______", 2, "789", change("__789_", 5)],
    ["______", 0, "123456", change("123456", 5)],
    ["______", 3, "123456", change("___123", 5)],
    ["1_____", 1, " 2 3-4 ", change("1234__", 4)],
  ])("%s, cell %i, %j", (before, index, text, expected) => {
    expect(typeIntoCell(cells(before.padEnd(6, "_")), index, text)).toEqual(expected);
  });
});

describe("pasting", () => {
  it.each<[string, CellsChange]>([
    ["1 2 3 4 5 6", change("123456", 5)],
    ["Your code: 987-654", change("987654", 5)],
    ["12", change("12____", 1)],
    ["1234567890", change("123456", 5)],
    ["no digits", change("______", 0)],
  ])("%j", (text, expected) => {
    expect(pasteIntoCells(text)).toEqual(expected);
  });
});

describe("backspace", () => {
  it.each<[string, number, CellsChange]>([
    ["123___", 3, change("12____", 2)],
    ["123___", 2, change("12____", 2)],
    ["______", 0, change("______", 0)],
    ["1_____", 0, change("______", 0)],
  ])("%s in cell %i", (before, index, expected) => {
    expect(backspaceInCell(cells(before), index)).toEqual(expected);
  });
});

it.each([
  ["123456", true],
  ["12345_", false],
])("%s is complete: %s", (text, expected) => {
  expect(isComplete(cells(text))).toBe(expected);
});
