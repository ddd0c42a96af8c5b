import { describe, expect, it } from "vitest";
import { audioLevel } from "./audio-level";

describe("the level of a chunk", () => {
  const pcm = (...samples: number[]) => new Uint8Array(Int16Array.from(samples).buffer);
  it.each([
    ["no samples", new Uint8Array(0), 0],
    ["a lone odd byte", new Uint8Array([7]), 0],
    ["silence", pcm(0, 0, 0), 0],
    ["a tenth of full scale, times three", pcm(3277, -3277), 0.3],
    ["loud audio is clamped to 1", pcm(32767, -32768), 1],
  ])("%s", (_name, data, level) => {
    expect(audioLevel(data)).toBeCloseTo(level, 3);
  });
});
