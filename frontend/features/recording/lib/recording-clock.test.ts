import { describe, expect, it } from "vitest";
import { RecordingClock } from "./recording-clock";

describe("recording time without pauses", () => {
  const s = 1000;
  it.each([
    ["no pause", [], 90 * s, 90 * s],
    [
      "60 s, pause 20 s, resume, 30 s",
      [
        ["pause", 60 * s],
        ["resume", 80 * s],
      ],
      110 * s,
      90 * s,
    ],
    ["60 s, pause, stop 30 s later", [["pause", 60 * s]], 90 * s, 60 * s],
    [
      "two pauses",
      [
        ["pause", 10 * s],
        ["resume", 15 * s],
        ["pause", 20 * s],
        ["resume", 30 * s],
      ],
      40 * s,
      25 * s,
    ],
    [
      "a second pause while paused changes nothing",
      [
        ["pause", 10 * s],
        ["pause", 12 * s],
        ["resume", 20 * s],
      ],
      30 * s,
      20 * s,
    ],
  ] as Array<[string, Array<["pause" | "resume", number]>, number, number]>)(
    "%s",
    (_name, steps, at, expected) => {
      const clock = new RecordingClock();
      clock.start(0);
      for (const [step, time] of steps) clock[step](time);
      expect(clock.elapsed(at)).toBe(expected);
    },
  );
});
