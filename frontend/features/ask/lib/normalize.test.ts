import { describe, expect, it, vi } from "vitest";
import {
  normalizeMessage,
  normalizeSession,
  normalizeSourceRecordings,
  normalizeSourceSpeakers,
  normalizeSourceTags,
} from "./normalize";

vi.mock("../../../shared/api/requester", () => ({ networkRequester: {} }));

describe("reading the backend's chat records", () => {
  it.each<[string, unknown, unknown]>([
    [
      "recordings by id, defaults filled",
      [{ id: "r1", title: "T" }],
      [
        {
          recordingId: "r1",
          title: "T",
          relevanceScore: 0,
          snippet: "",
          date: "2026-01-01T00:00:00.000Z",
          speakers: null,
        },
      ],
    ],
    [
      "recordings without a title or with a numeric id",
      [{ recordingId: "r", title: 3 }, { id: 5, title: "T" }, "x"],
      undefined,
    ],
    [
      "gradient from snake case, kept only as an object",
      [
        { recordingId: "r", title: "T", gradient_data: { a: 1 } },
        { recordingId: "s", title: "U", gradientData: "no" },
      ],
      [
        expect.objectContaining({ gradientData: { a: 1 } }),
        expect.not.objectContaining({ gradientData: expect.anything() }),
      ],
    ],
    ["an empty list", [], undefined],
    ["not a list", { recordingId: "r" }, undefined],
  ])("recordings: %s", (_, input, expected) => {
    vi.useFakeTimers({ now: new Date("2026-01-01T00:00:00.000Z"), toFake: ["Date"] });
    expect(normalizeSourceRecordings(input)).toEqual(expected);
    vi.useRealTimers();
  });

  it.each<[unknown, unknown]>([
    [[{ id: "t", name: "N", color: "#f00" }], [{ tagId: "t", name: "N", color: "#f00" }]],
    [[{ tagId: "t", tagName: "N" }], [{ tagId: "t", name: "N", color: null }]],
    [[{ tagId: "t" }], undefined],
  ])("tags %j", (input, expected) => expect(normalizeSourceTags(input)).toEqual(expected));

  it.each<[unknown, unknown]>([
    [
      [
        { id: "s", name: "Ana" },
        { speakerId: "t", speakerName: "Bo" },
      ],
      [
        { speakerId: "s", name: "Ana" },
        { speakerId: "t", name: "Bo" },
      ],
    ],
    [[{ id: 1, name: "x" }], undefined],
  ])("speakers %j", (input, expected) => expect(normalizeSourceSpeakers(input)).toEqual(expected));

  it.each<[unknown, unknown]>([
    [
      { id: "s", title: "  ", lastMessageRole: "system" },
      expect.objectContaining({ title: "New Chat", lastMessageRole: null, lastMessageAt: null }),
    ],
    [
      { id: "s", title: " Plan ", messageCount: 3 },
      expect.objectContaining({ title: "Plan", messageCount: 3 }),
    ],
    [{ title: "no id" }, null],
  ])("session %j", (input, expected) => expect(normalizeSession(input)).toEqual(expected));

  it("reads a message's feedback and sources from its metadata when it has none itself", () => {
    expect(
      normalizeMessage({
        id: "m",
        sessionId: "s",
        role: "assistant",
        content: "c",
        metadata: { feedback: "thumbs_down", sourceTags: [{ id: "t", name: "N" }] },
        toolsUsed: null,
      }),
    ).toEqual({
      id: "m",
      sessionId: "s",
      role: "assistant",
      content: "c",
      feedback: "thumbs_down",
      sourceTags: [{ tagId: "t", name: "N", color: null }],
    });
  });
});
