import { describe, expect, it } from "vitest";
import type { AskSession } from "../../ask";
import { chatRowTime, groupChats } from "./chat-groups";

describe("chat groups on a fixed clock", () => {
  const now = new Date(2026, 5, 15, 12, 0); // 15 June 2026, local noon
  const chat = (id: string, fields: Partial<AskSession>): AskSession => ({
    id,
    title: id,
    createdAt: "",
    updatedAt: "",
    lastMessageAt: null,
    lastMessagePreview: null,
    lastMessageRole: null,
    ...fields,
  });
  const local = (month: number, day: number, hour = 9, year = 2026) =>
    new Date(year, month, day, hour).toISOString();

  it("sorts by the newest time and files each chat under its age", () => {
    const groups = groupChats(
      [
        chat("older", { createdAt: local(11, 30, 9, 2025) }),
        chat("yesterday", { lastMessageAt: local(5, 14), createdAt: local(0, 1) }),
        chat("today-early", { updatedAt: local(5, 15, 0) }),
        chat("today-late", { lastMessageAt: local(5, 15, 11) }),
        chat("week-edge", { lastMessageAt: local(5, 8, 0) }),
        chat("month", { lastMessageAt: local(4, 20) }),
        chat("year", { lastMessageAt: local(1, 1) }),
        chat("no-time", {}),
      ],
      "",
      now,
    );
    expect(groups.map((g) => [g.heading, g.chats.map((c) => c.id)])).toEqual([
      ["Today", ["today-late", "today-early"]],
      ["Last 7 Days", ["yesterday", "week-edge"]],
      ["Last 30 Days", ["month"]],
      ["This Year", ["year"]],
      ["Older", ["older", "no-time"]],
    ]);
  });

  it("matches the title and the last message, and drops empty groups", () => {
    const groups = groupChats(
      [
        chat("a", { title: "Budget", lastMessageAt: local(5, 15) }),
        chat("b", {
          title: "Plan",
          lastMessagePreview: "about the BUDGET",
          lastMessageAt: local(1, 1),
        }),
        chat("c", { title: "Other", lastMessageAt: local(5, 15) }),
      ],
      " budget ",
      now,
    );
    expect(groups.map((g) => [g.heading, g.chats.map((c) => c.id)])).toEqual([
      ["Today", ["a"]],
      ["This Year", ["b"]],
    ]);
  });

  it("a row's time: the clock today, the day this year, the year before", () => {
    const row = (at: string) => chatRowTime(chat("x", { lastMessageAt: at }), now);
    expect(row(local(5, 15, 9))).toMatch(/9/);
    expect(row(local(5, 15, 9))).not.toMatch(/2026/);
    expect(row(local(1, 3))).not.toMatch(/2026/);
    expect(row(local(1, 3, 9, 2024))).toMatch(/2024/);
    expect(chatRowTime(chat("x", {}), now)).toBe("");
  });
});
