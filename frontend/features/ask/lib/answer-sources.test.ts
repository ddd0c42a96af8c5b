import { describe, expect, it } from "vitest";
import type { AskMessage } from "../types";
import { answerSources } from "./answer-sources";

const answer = (fields: Partial<AskMessage>): AskMessage => ({
  id: "m",
  sessionId: "s",
  role: "assistant",
  content: "x",
  ...fields,
});

describe("the sources of an answer", () => {
  it("lists a recording once, with the first snippet, whichever tool found it", () => {
    const sources = answerSources(
      answer({
        toolResults: {
          invocations: [
            {
              toolId: "1",
              toolName: "search_conversations",
              arguments: { query: "plan" },
              result: [{ recordingId: "r", recordingTitle: "Sync", meetingSection: "first" }],
            },
            {
              toolId: "2",
              toolName: "get_conversation",
              result: [{ recordingId: "r", recordingTitle: "Sync", transcript: "second" }],
            },
          ],
          results: [],
        },
      }),
      "k",
    );
    expect(sources.recordings).toEqual([
      { recordingId: "r", title: "Sync", snippet: "first", date: "", relevanceScore: 0 },
    ]);
    expect(sources.queries.meetings).toBe("plan");
  });

  it("keeps http(s) pages only, once each, filling in a missing title", () => {
    const sources = answerSources(
      answer({
        toolResults: {
          invocations: [
            {
              toolId: "1",
              toolName: "web_search",
              arguments: { query: "rates" },
              result: {
                results: [
                  { url: "https://example.com/a).", snippet: "s" },
                  { url: "javascript:alert(1)", title: "Bad" },
                  { url: "data:text/html,x", title: "Bad" },
                ],
              },
            },
          ],
          results: [
            {
              source: "reader",
              context:
                "See https://example.com/a and `https://code.example/x` then\nTitle: Page B\nURL: https://b.example/p\nText: line one\n",
            },
            { source: "web_search", results: [{ url: "https://example.com/a", title: "Titled" }] },
          ],
        },
      }),
      "k",
    );
    expect(sources.webSources.map((p) => [p.url, p.title, p.sourceTool])).toEqual([
      ["https://example.com/a", "Titled", "web_search"],
      ["https://b.example/p", "Page B", "reader"],
    ]);
    expect(sources.webQueries).toEqual({ web_search: "rates" });
  });

  it("falls back to the answer's cited recordings and reads tasks by their titles", () => {
    const sources = answerSources(
      answer({
        sourceRecordings: [
          {
            recordingId: "r",
            title: "T",
            relevanceScore: 1,
            snippet: "",
            date: "d",
            speakers: null,
          },
        ],
        toolResults: {
          invocations: [
            {
              toolId: "1",
              toolName: "search_actionitems",
              arguments: { status: "open" },
              result: {
                actionItems: [{ actionItemTitle: "Send notes" }, { actionItemTitle: "Send notes" }],
              },
            },
          ],
          results: [],
        },
      }),
      "k",
    );
    expect(sources.recordings.map((r) => r.recordingId)).toEqual(["r"]);
    expect(sources.actionItems).toEqual([
      expect.objectContaining({ id: "Send notes-unknown", title: "Send notes" }),
    ]);
    expect(sources.queries.actionItems).toBe("status open");
  });
});
