import { afterEach, describe, expect, it } from "vitest";
import type { ActionItem } from "../api/action-item-types";
import {
  buildCard,
  dayHeader,
  formatDueDate,
  groupByDay,
  iconKind,
  mailLink,
  matchesSearch,
  menuCopyText,
  panelFitsBeside,
} from "./action-cards";

const titles = new Map([
  ["rec-1", "  Weekly sync "],
  ["rec-2", "   "],
]);
const card = (item: ActionItem) => buildCard({ id: "a1", ...item }, titles);

describe("buildCard", () => {
  it.each([
    [
      "kind spelled in metadata, title from the label, meeting title trimmed",
      {
        metadata: {
          type: " Draft-Email ",
          label: "Send notes",
          payload: { email: { body: "\n  Hi team \n\n see notes " } },
        },
        recordingId: "rec-1",
      },
      {
        type: "draft_email",
        title: "Send notes",
        preview: "Hi team\nsee notes",
        meetingTitle: "Weekly sync",
      },
    ],
    [
      "a reminder with an e-mail body previews it and shows the e-mail icon",
      {
        actionType: "create_reminder",
        title: "Follow up",
        metadata: { payload: { email: { body: "Body" } } },
      },
      { type: "create_reminder", title: "Follow up", preview: "Body", iconKind: "draft_email" },
    ],
    [
      "a preview equal to the title but for case and blanks is dropped",
      {
        actionType: "message",
        title: "Ping Ana",
        metadata: { payload: { message: { body: "  ping ana " } } },
      },
      { type: "send_message", preview: undefined },
    ],
    [
      "a plain reminder has no preview; title and due from the payload",
      {
        description: "ignored",
        metadata: { payload: { reminder: { title: "Call", dueDateTime: "2025-03-04T15:05" } } },
      },
      { type: "create_reminder", title: "Call", preview: undefined, dueDate: "2025-03-04T15:05" },
    ],
    [
      "nothing to name it, an empty meeting title",
      { recordingId: "rec-2" },
      { title: "Untitled action", meetingTitle: "Untitled meeting" },
    ],
  ] as const)("%s", (_name, item, expected) => {
    const built = card(item as ActionItem);
    const { iconKind: icon, ...fields } = expected as Record<string, unknown>;
    expect(built).toMatchObject(fields);
    if (icon) expect(iconKind(built)).toBe(icon);
  });

  it("searches title, preview and recipients in lower case", () => {
    const built = card({
      title: "Send",
      metadata: {
        type: "email",
        payload: { email: { to: ["ana@x.io"], subject: "Q3 Plan", body: "b" } },
      },
    });
    expect(["q3 plan", "ana@x", "send"].map((s) => matchesSearch(built, s))).toEqual([
      true,
      true,
      true,
    ]);
    expect(matchesSearch(built, "nothing")).toBe(false);
  });
});

describe("day groups", () => {
  const zone = process.env.TZ;
  afterEach(() => {
    process.env.TZ = zone;
  });

  it.each([
    ["America/Los_Angeles", "2025-02-27T07:30:00Z", "2025-02-26", "Wednesday, Feb 26"],
    ["Asia/Tokyo", "2025-02-27T14:30:00Z", "2025-02-27", "Thursday, Feb 27"],
  ])("an item made at 23:30 in %s is under that local day", (tz, createdAt, key, header) => {
    process.env.TZ = tz;
    const now = new Date("2025-06-01T12:00:00Z");
    const groups = groupByDay(
      [card({ createdAt }), card({ id: "a2", createdAt: "2025-03-04T10:00:00Z" })],
      now,
    );
    expect(groups.map((g) => g.key)).toEqual(["2025-03-04", key]);
    expect(dayHeader(key, now)).toBe(header);
  });

  it("names today's group Today and orders a day's cards newest first", () => {
    const now = new Date(2025, 2, 4, 18, 0);
    const groups = groupByDay(
      [
        card({ id: "old", createdAt: new Date(2025, 2, 4, 9).toISOString() }),
        card({ id: "new", createdAt: new Date(2025, 2, 4, 17).toISOString() }),
      ],
      now,
    );
    expect(groups[0]!.cards.map((c) => c.id)).toEqual(["new", "old"]);
    expect(dayHeader(groups[0]!.key, now)).toBe("Today, Mar 4");
  });
});

describe("texts of a card", () => {
  it("mail link: recipient encoded, query in order, blanks as %20", () => {
    expect(
      mailLink({ to: "a b@x.io", subject: "Q3 plan", body: "Hi team,\nsee you", cc: "" }),
    ).toBe("mailto:a%20b%40x.io?subject=Q3%20plan&body=Hi%20team%2C%0Asee%20you");
    expect(mailLink({ cc: "c@x.io" })).toBe("mailto:?cc=c%40x.io");
  });

  it("menu copy of an e-mail, a message and a reminder", () => {
    const email = card({
      metadata: { type: "email", payload: { email: { to: "a@x.io", subject: "S", body: "B" } } },
    });
    const message = card({ metadata: { type: "message", payload: { message: { body: "M" } } } });
    expect([
      menuCopyText(email),
      menuCopyText(message),
      menuCopyText(card({ title: "T" })),
    ]).toEqual(["To: a@x.io\nSubject: S\nB", "M", "T"]);
  });

  it.each([
    ["2025-03-04T15:05", "Mar 4 at 3:05 PM"],
    ["2025-03-04", "Mar 4"],
    ["2024-12-31T00:00", "Dec 31, 2024 at 12:00 AM"],
    ["not a date", ""],
  ])("due %s → %s", (text, shown) => {
    expect(formatDueDate(text, new Date(2025, 5, 1))).toBe(shown);
  });

  it.each([
    [1015, false],
    [1016, true],
  ])("panel beside a list %i px wide: %s", (width, beside) => {
    expect(panelFitsBeside(width)).toBe(beside);
  });
});
