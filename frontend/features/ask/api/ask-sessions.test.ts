import { describe, expect, it, vi } from "vitest";
import { readSessionPage } from "./ask-sessions";

vi.mock("../../../shared/api/requester", () => ({ networkRequester: {} }));

describe("reading the backend's chat list", () => {
  it.each<[unknown, number, object]>([
    [{ sessions: [{ id: "a" }, { id: "b" }] }, 0, { total: 2, hasMore: false, nextOffset: 2 }],
    [
      { sessions: [{ id: "a" }], pagination: { total: 120, hasMore: true } },
      50,
      { total: 120, hasMore: true, nextOffset: 51 },
    ],
    [null, 0, { total: 0, hasMore: false, nextOffset: 0 }],
  ])("pages %j at offset %i", (body, offset, pagination) => {
    expect(readSessionPage(body as never, offset).pagination).toEqual(pagination);
  });
});
