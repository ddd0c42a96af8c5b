import { describe, expect, it } from "vitest";
import { ICNS_TYPES, icnsOf } from "./icns.js";

const SIZES = [...new Set(ICNS_TYPES.map(({ size }) => size))];
const fakePng = (size) => Buffer.from(`png of ${size}`);

// Reads the container back the way macOS does: element after element by their lengths.
function elementsOf(file) {
  const elements = [];
  for (let at = 8; at < file.length;) {
    const length = file.readUInt32BE(at + 4);
    elements.push({
      type: file.toString("latin1", at, at + 4),
      data: file.subarray(at + 8, at + length),
    });
    at += length;
  }
  return elements;
}

describe("icnsOf", () => {
  it("writes every element with its own length after a header that counts the whole file", () => {
    const file = icnsOf(new Map(SIZES.map((size) => [size, fakePng(size)])));
    expect(file.toString("latin1", 0, 4)).toBe("icns");
    expect(file.readUInt32BE(4)).toBe(file.length);
    expect(elementsOf(file).map(({ type, data }) => [type, data.toString()])).toEqual(
      ICNS_TYPES.map(({ type, size }) => [type, `png of ${size}`]),
    );
  });

  it("refuses to leave out a size", () => {
    const pngs = new Map(
      SIZES.filter((size) => size !== 1024).map((size) => [size, fakePng(size)]),
    );
    expect(() => icnsOf(pngs)).toThrow("no 1024x1024 image for the icns element ic10");
  });
});
