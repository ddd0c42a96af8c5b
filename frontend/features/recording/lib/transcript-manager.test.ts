import { describe, expect, it, vi } from "vitest";
import { cutText, TranscriptManager, type TranscriptBox } from "./transcript-manager";
import type { AudioSourceType, TranscriptSegment } from "./types";

function segment(
  source: AudioSourceType,
  text: string,
  isFinal: boolean,
  timestamp = 1000,
): TranscriptSegment {
  return {
    id: "seg",
    source,
    speaker: source === "input" ? "You" : "Speaker 2",
    text,
    timestamp,
    createdAt: timestamp,
    isFinal,
  };
}

function watch(manager: TranscriptManager) {
  const seen: Array<[string, TranscriptBox]> = [];
  manager.onBox((box) => seen.push(["box", box]));
  manager.onBoxUpdate((box) => seen.push(["update", box]));
  manager.onInterim((box) => seen.push(["interim", box]));
  return seen;
}

describe("cutting a long box", () => {
  const words = (length: number) => "word ".repeat(Math.ceil(length / 5)).slice(0, length);
  it.each([
    ["shorter than 400: whole", "a".repeat(399), "a".repeat(399), ""],
    [
      "sentence end at 380 wins",
      `${"b".repeat(378)}. ${"c".repeat(40)}`,
      `${"b".repeat(378)}.`,
      "c".repeat(40),
    ],
    [
      "the last sentence end in range wins",
      `${"b".repeat(358)}. ${"d".repeat(28)}! ${"e".repeat(100)}`,
      `${"b".repeat(358)}. ${"d".repeat(28)}!`,
      "e".repeat(100),
    ],
    [
      "sentence end before 350 is no cut: the last space is",
      `${"b".repeat(100)}. ${words(360)}x`.replace(/ x$/, "x"),
      undefined,
      undefined,
    ],
    [
      "no sentence end, no space from 350: hard at 450",
      "z".repeat(500),
      "z".repeat(450),
      "z".repeat(50),
    ],
    [
      "space before 350 only: hard at 450",
      `${"z".repeat(100)} ${"y".repeat(399)}`,
      `${"z".repeat(100)} ${"y".repeat(349)}`,
      "y".repeat(50),
    ],
  ])("%s", (_name, text, keep, rest) => {
    const cut = cutText(text);
    if (keep === undefined) {
      // A word break at or after 350, within the first 450 characters.
      const at = text.slice(0, 450).lastIndexOf(" ");
      expect(at).toBeGreaterThanOrEqual(350);
      expect(cut).toEqual({ keep: text.slice(0, at).trim(), rest: text.slice(at + 1).trim() });
    } else {
      expect(cut).toEqual({ keep, rest });
    }
  });
});

describe("the transcript manager", () => {
  it("joins one speaker's finals into one open box and closes it when the other speaks", () => {
    const manager = new TranscriptManager();
    const seen = watch(manager);
    manager.addSegment(segment("input", " Hello ", true));
    manager.addSegment(segment("input", "there", true));
    manager.addSegment(segment("input", "friend.", true));
    expect(seen.map(([kind]) => kind)).toEqual(["update", "update", "update"]);
    expect(manager.getOpenBoxes().mic?.text).toBe("Hello there friend.");
    expect(manager.getBoxes()).toEqual([]);

    manager.addSegment(segment("output", "Hi", true, 2000));
    expect(seen.slice(3).map(([kind, box]) => [kind, box.speaker, box.text])).toEqual([
      ["box", "You", "Hello there friend."],
      ["update", "Speaker 2", "Hi"],
    ]);
    expect(manager.getOpenBoxes()).toMatchObject({
      mic: null,
      system: { text: "Hi", startTime: 2000 },
    });
  });

  it("keeps one id from preview to open box to closed box", () => {
    const manager = new TranscriptManager();
    const seen = watch(manager);
    manager.addSegment(segment("input", "hel", false));
    const previewId = seen[0]![1].id;
    expect(previewId).toMatch(/^interim_\d+_\d+$/);
    manager.addSegment(segment("input", "hello", true));
    manager.addSegment(segment("input", "wor", false));
    manager.flush();
    expect(seen.map(([kind, box]) => [kind, box.id, box.text])).toEqual([
      ["interim", previewId, "hel"],
      ["update", previewId, "hello"],
      ["interim", previewId, "hello wor"],
      ["box", previewId, "hello"],
    ]);
    // The preview did not change the box.
    expect(manager.getBoxes()[0]?.text).toBe("hello");
    // The next utterance without a preview gets a fresh box id.
    manager.addSegment(segment("input", "again", true));
    expect(seen.at(-1)?.[1].id).toMatch(/^box_\d+_\d+$/);
  });

  it("cuts a box that grows too long and carries the rest on unannounced", () => {
    const manager = new TranscriptManager();
    const seen = watch(manager);
    manager.addSegment(segment("input", `${"a".repeat(378)}.`, true));
    manager.addSegment(segment("input", "b".repeat(40), true));
    expect(seen.map(([kind, box]) => [kind, box.text.length])).toEqual([
      ["update", 379],
      ["box", 379],
    ]);
    expect(manager.getOpenBoxes().mic).toMatchObject({ text: "b".repeat(40) });
    expect(manager.getOpenBoxes().mic?.id).not.toBe(seen[1]![1].id);
  });

  it("flushes both open boxes, microphone first, and leaves empty ones", () => {
    const manager = new TranscriptManager();
    const seen = watch(manager);
    manager.addSegment(segment("output", "system words", true));
    manager.addSegment(segment("input", "   ", true)); // closes the system box; empty mic box stays open
    manager.flush();
    expect(seen.filter(([kind]) => kind === "box").map(([, box]) => box.text)).toEqual([
      "system words",
    ]);
    expect(manager.getOpenBoxes().mic).not.toBeNull();
  });

  it("calls every subscriber even when one throws, and stops calling removed ones", () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => undefined);
    const manager = new TranscriptManager();
    const later = vi.fn();
    const removed = vi.fn();
    manager.onBoxUpdate(() => {
      throw new Error("boom");
    });
    manager.onBoxUpdate(later);
    manager.onBoxUpdate(removed);
    manager.offBoxUpdate(removed);
    manager.addSegment(segment("input", "x", true));
    expect(later).toHaveBeenCalledTimes(1);
    expect(removed).not.toHaveBeenCalled();
    expect(error).toHaveBeenCalledWith(
      "[TranscriptManager] Error in box update callback:",
      expect.any(Error),
    );
  });
});
