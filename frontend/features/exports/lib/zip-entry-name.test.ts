import { describe, expect, it } from "vitest";
import fixture from "../../../../tests/fixtures/zip-entry-names.json";
import { zipEntryName } from "./zip-entry-name";

describe("zipEntryName", () => {
  it.each(fixture.cases.map((entry) => [entry.name, entry.stored]))(
    "stores %j as the native command does",
    (name, stored) => {
      expect(zipEntryName(name)).toBe(stored);
    },
  );
});
