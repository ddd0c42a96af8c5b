import { describe, expect, it } from "vitest";
import { pageViewStep, type PageView, type ShownScreen } from "./page-views";

const view = (path: string, at: number, search = "", includeParams = false): PageView => ({
  path,
  search,
  at,
  includeParams,
});

describe("pageViewStep", () => {
  it.each<[string, ShownScreen | null, PageView, unknown[]]>([
    [
      "first screen: viewed only, without a previous one",
      null,
      view("/app", 1_000),
      [["screen_viewed", { screen_name: "home", path: "/app" }]],
    ],
    [
      "another screen: exit with the time spent, then viewed",
      { name: "home", enteredAt: 1_000 },
      view("/app/tasks", 4_500),
      [
        ["screen_exit", { screen_name: "home", time_on_screen_ms: 3_500 }],
        ["screen_viewed", { screen_name: "tasks", path: "/app/tasks", previous_screen: "home" }],
      ],
    ],
    [
      "same screen name (another recording): no exit",
      { name: "recording_detail", enteredAt: 0 },
      view("/app/recordings/b", 10),
      [
        [
          "screen_viewed",
          {
            screen_name: "recording_detail",
            path: "/app/recordings/b",
            previous_screen: "recording_detail",
          },
        ],
      ],
    ],
    [
      "query parameters only when asked for",
      null,
      view("/app", 0, "?tab=summary&q=x", true),
      [
        [
          "screen_viewed",
          { screen_name: "home", path: "/app", params: { tab: "summary", q: "x" } },
        ],
      ],
    ],
    [
      "asked for, but the query is empty",
      null,
      view("/app", 0, "", true),
      [["screen_viewed", { screen_name: "home", path: "/app" }]],
    ],
    [
      "a query that was not asked for stays out",
      null,
      view("/app", 0, "?tab=summary"),
      [["screen_viewed", { screen_name: "home", path: "/app" }]],
    ],
  ])("%s", (_case, previous, next, events) => {
    const step = pageViewStep(previous, next);
    expect(step.events).toEqual(events);
    expect(step.shown).toEqual({ name: step.events.at(-1)?.[1].screen_name, enteredAt: next.at });
  });
});
