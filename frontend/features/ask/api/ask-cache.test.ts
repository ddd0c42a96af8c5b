import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installSqliteShell, type SqliteShell } from "../../../testing/sqlite-shell";
import type { AskMessage, AskSession } from "../types";
import {
  deleteCachedAskSession,
  loadCachedAskMessages,
  loadCachedAskSessions,
  replaceCachedAskMessages,
  replaceCachedAskSessions,
  saveCachedAskSession,
} from "./ask-cache";

let sqlite: SqliteShell;
let failOn: ((query: string, values: unknown[]) => boolean) | null = null;
function install() {
  sqlite?.shell.uninstall();
  sqlite = installSqliteShell({ fail: (query, values) => failOn?.(query, values) ?? false });
}
beforeEach(() => {
  vi.spyOn(console, "info").mockImplementation(() => undefined);
  vi.spyOn(console, "error").mockImplementation(() => undefined);
  install();
});
afterEach(() => sqlite.shell.uninstall());

const session = (id: string, fields: Partial<AskSession> = {}): AskSession => ({
  id,
  title: id,
  createdAt: "2026-01-01T00:00:00.000Z",
  updatedAt: "2026-01-01T00:00:00.000Z",
  lastMessageAt: null,
  lastMessagePreview: null,
  lastMessageRole: null,
  ...fields,
});
const message = (id: string, fields: Partial<AskMessage> = {}): AskMessage => ({
  id,
  sessionId: "elsewhere",
  role: "user",
  content: id,
  createdAt: `2026-01-01T00:00:0${id.slice(-1)}.000Z`,
  ...fields,
});
const ids = (list: { id: string }[]) => list.map((item) => item.id);

describe("the Ask cache", () => {
  it("maps rows both ways and orders chats newest first, then by id", async () => {
    vi.useFakeTimers({ now: new Date("2026-03-01T12:00:00.000Z"), toFake: ["Date"] });
    await replaceCachedAskSessions([
      session("b", {
        lastMessageAt: "2026-02-01T00:00:00.000Z",
        title: "  ",
        lastMessageRole: "assistant",
        messageCount: 4,
      }),
      session("a", { lastMessageAt: "2026-02-01T00:00:00.000Z" }),
      session("c", { updatedAt: "", createdAt: "" }),
      session("d", { updatedAt: "", lastMessageRole: "system" as never }),
    ]);
    vi.useRealTimers();
    const cached = await loadCachedAskSessions();
    expect(ids(cached)).toEqual(["c", "a", "b", "d"]);
    expect(cached[0]).toMatchObject({
      createdAt: "2026-03-01T12:00:00.000Z",
      updatedAt: "2026-03-01T12:00:00.000Z",
    });
    expect(cached[2]).toEqual(
      session("b", {
        title: "New Chat",
        lastMessageAt: "2026-02-01T00:00:00.000Z",
        lastMessageRole: "assistant",
        messageCount: 4,
      }),
    );
    expect(cached[3]).toMatchObject({
      updatedAt: "2026-01-01T00:00:00.000Z",
      lastMessageRole: null,
    });
  });

  it("files messages under the given chat, skips id-less ones and keeps no feedback or tools", async () => {
    await saveCachedAskSession(session("s"));
    const sources = [
      { recordingId: "r", title: "R", relevanceScore: 1, snippet: "", date: "d", speakers: null },
    ];
    await replaceCachedAskMessages("s", [
      message("m2", {
        role: "assistant",
        feedback: "thumbs_up",
        toolsUsed: ["x"],
        sourceRecordings: sources,
        error: "cut",
      }),
      message("m1"),
      message("", { content: "no id" }),
      message("m3", { createdAt: undefined }),
    ]);
    sqlite.db.executeNow(
      "UPDATE ask_murvel_messages SET source_tags_json = '{broken' WHERE id = 'm1'",
    );
    const cached = await loadCachedAskMessages("s");
    // m3 has no times: it sorts by its local write time, a number, before every text time.
    expect(ids(cached)).toEqual(["m3", "m1", "m2"]);
    expect(cached.every((m) => m.sessionId === "s")).toBe(true);
    expect(cached[2]).toEqual({
      id: "m2",
      sessionId: "s",
      role: "assistant",
      content: "m2",
      createdAt: "2026-01-01T00:00:02.000Z",
      error: "cut",
      sourceRecordings: sources,
    });
    expect(cached[1]).not.toHaveProperty("sourceTags");
  });

  it("keeps the messages of chats a refresh lists again, and the kept open chat", async () => {
    for (const id of ["listed", "open", "gone"]) {
      await saveCachedAskSession(session(id));
      await replaceCachedAskMessages(id, [message(`${id}-1`)]);
    }
    await replaceCachedAskSessions(
      [session("listed", { title: "renamed" }), session("new")],
      ["open"],
    );
    expect(ids(await loadCachedAskSessions()).sort()).toEqual(["listed", "new", "open"]);
    expect(ids(await loadCachedAskMessages("listed"))).toEqual(["listed-1"]);
    expect(ids(await loadCachedAskMessages("open"))).toEqual(["open-1"]);
    expect(await loadCachedAskMessages("gone")).toEqual([]);
    await deleteCachedAskSession("listed");
    expect(await loadCachedAskMessages("listed")).toEqual([]);
  });

  it.each([
    ["the chat list", () => replaceCachedAskSessions([session("x"), session("y")]), "y"],
    [
      "a chat's messages",
      () => replaceCachedAskMessages("s", [message("n1"), message("n2")]),
      "n2",
    ],
  ])("leaves %s as it was when a statement of the replace fails", async (_, replace, failingId) => {
    await saveCachedAskSession(session("s"));
    await replaceCachedAskMessages("s", [message("m1")]);
    failOn = (query, values) => query.includes("INSERT") && values[0] === failingId;
    await expect(replace()).rejects.toBe("injected failure");
    failOn = null;
    expect(ids(await loadCachedAskSessions())).toEqual(["s"]);
    expect(ids(await loadCachedAskMessages("s"))).toEqual(["m1"]);
  });

  it("answers nothing and writes nothing in a browser", async () => {
    sqlite.shell.uninstall();
    await replaceCachedAskSessions([session("x")]);
    expect(await loadCachedAskSessions()).toEqual([]);
    expect(await loadCachedAskMessages("x")).toEqual([]);
  });
});
