import { beforeEach, describe, expect, it, vi } from "vitest";
import {
  clearOrganizationCache,
  fetchCurrentOrganization,
  ORGANIZATION_CACHE_KEY,
  type CurrentOrganization,
  type FetchOrganizationOptions,
} from "./current-organization";
import { NetworkRequester } from "../../../shared/api/network-requester";

vi.mock("../../../shared/api/requester", () => ({ networkRequester: null }));

const NOW = 1_700_000_000_000;
const cached: CurrentOrganization = {
  organization: { id: "o1", name: "Old", role: "member" },
  members: [],
  invites: [],
};
const fresh: CurrentOrganization = {
  organization: { id: "o1", name: "New", role: "admin" },
  members: [{ id: "m" }],
  invites: [],
};

function requester(answer: "ok" | "fail") {
  const transport = vi.fn(async () =>
    answer === "ok"
      ? new Response(JSON.stringify(fresh), { status: 200 })
      : new Response("", { status: 503 }),
  );
  return {
    transport,
    requester: new NetworkRequester({
      baseUrl: "https://api.murvel.test",
      transport,
      identity: { hasUser: () => false, getIdToken: async () => "" },
      track: () => undefined,
    }),
  };
}

const cacheWrittenAgo = (ms: number) =>
  localStorage.setItem(
    ORGANIZATION_CACHE_KEY,
    JSON.stringify({ fetchedAt: NOW - ms, data: cached }),
  );

beforeEach(() => {
  localStorage.clear();
  vi.spyOn(console, "error").mockImplementation(() => undefined);
});

describe("fetchCurrentOrganization", () => {
  const MIN = 60_000;
  it.each<
    [
      string,
      number | null,
      FetchOrganizationOptions,
      "ok" | "fail",
      "cached" | "fresh" | "fails",
      boolean,
    ]
  >([
    ["4:59 old: cached, no request", 5 * MIN - 1_000, {}, "ok", "cached", false],
    ["5:00 old: fetched", 5 * MIN, {}, "ok", "fresh", true],
    ["ttl 0: fetched", 0, { ttlMs: 0 }, "ok", "fresh", true],
    ["negative ttl: fetched", 0, { ttlMs: -5 }, "ok", "fresh", true],
    ["forceRefresh: fetched", 0, { forceRefresh: true }, "ok", "fresh", true],
    ["forceRefresh failing: the entry", 0, { forceRefresh: true }, "fail", "cached", true],
    ["stale and failing: the stale entry", 60 * MIN, {}, "fail", "cached", true],
    [
      "stale, failing, no stale use: fails",
      60 * MIN,
      { allowStaleOnError: false },
      "fail",
      "fails",
      true,
    ],
    ["nothing cached, failing: fails", null, {}, "fail", "fails", true],
  ])("%s", async (_, age, options, answer, outcome, requested) => {
    if (age !== null) cacheWrittenAgo(age);
    const { requester: client, transport } = requester(answer);
    const result = fetchCurrentOrganization({ ...options, requester: client, now: () => NOW });
    if (outcome === "fails") await expect(result).rejects.toMatchObject({ status: 503 });
    else await expect(result).resolves.toEqual(outcome === "fresh" ? fresh : cached);
    expect(transport).toHaveBeenCalledTimes(requested ? 1 : 0);
  });

  it("stores what it fetched with the time of the fetch", async () => {
    await fetchCurrentOrganization({ requester: requester("ok").requester, now: () => NOW });
    expect(JSON.parse(localStorage.getItem(ORGANIZATION_CACHE_KEY) ?? "")).toEqual({
      fetchedAt: NOW,
      data: fresh,
    });
  });

  it("shares one request among callers that ask at once; a sign-out meanwhile keeps its answer out", async () => {
    const { requester: client, transport } = requester("ok");
    const both = [
      fetchCurrentOrganization({ requester: client, now: () => NOW }),
      fetchCurrentOrganization({ requester: client, now: () => NOW, forceRefresh: true }),
    ];
    await expect(Promise.all(both)).resolves.toEqual([fresh, fresh]);
    expect(transport).toHaveBeenCalledTimes(1);

    localStorage.clear();
    const leaving = fetchCurrentOrganization({ requester: client, now: () => NOW });
    clearOrganizationCache();
    await leaving;
    expect(localStorage.getItem(ORGANIZATION_CACHE_KEY)).toBeNull();

    const running = fetchCurrentOrganization({ requester: client, now: () => NOW });
    clearOrganizationCache();
    await Promise.all([running, fetchCurrentOrganization({ requester: client, now: () => NOW })]);
    expect(transport).toHaveBeenCalledTimes(4);
  });

  it.each(["not json", "null", '{"data":{}}', '{"fetchedAt":"1","data":{}}', '{"fetchedAt":1}'])(
    "an unreadable entry %s is ignored",
    async (text) => {
      localStorage.setItem(ORGANIZATION_CACHE_KEY, text);
      const { requester: client, transport } = requester("fail");
      await expect(
        fetchCurrentOrganization({ requester: client, now: () => NOW }),
      ).rejects.toThrow();
      expect(transport).toHaveBeenCalledTimes(1);
    },
  );
});
