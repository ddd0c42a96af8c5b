import { describe, expect, it, vi } from "vitest";
import { integrationCallbackLink, returnTarget, type ReturnTarget } from "./callback-hand-over";

const PAGE = "https://app.murvel.app";
const ALLOWED = ["https://app.murvel.app", "https://beta.murvel.app", "http://localhost:1420"];
const inApp: ReturnTarget = {
  kind: "route",
  path: "/app/settings/integrations",
  state: { connected: "notion", label: "Notion" },
};

describe("integrationCallbackLink", () => {
  it.each([
    ["abc", "st.sig", "murvel://integration-callback?code=abc&state=st.sig"],
    ["a b&c", "x=y/+", "murvel://integration-callback?code=a+b%26c&state=x%3Dy%2F%2B"],
  ])("code %j, state %j", (code, state, link) => {
    expect(integrationCallbackLink(code, state)).toBe(link);
    const query = new URL(link).searchParams;
    expect([query.get("code"), query.get("state")]).toEqual([code, state]);
  });
});

describe("returnTarget", () => {
  it.each<[string, string | null, ReturnTarget]>([
    ["no origin: here", null, inApp],
    ["this page's origin: here", PAGE, inApp],
    [
      "another origin of the app: there, with the result in the query",
      "https://beta.murvel.app",
      {
        kind: "address",
        address: "https://beta.murvel.app/app/settings/integrations?connected=notion&label=Notion",
      },
    ],
    [
      "an origin of the app written with a path: its origin only",
      "http://localhost:1420/some/where?x=1",
      {
        kind: "address",
        address: "http://localhost:1420/app/settings/integrations?connected=notion&label=Notion",
      },
    ],
    ["an origin outside the app: here", "https://evil.example", inApp],
    ["a look-alike host: here", "https://app.murvel.app.evil.example", inApp],
    ["a script address: here", "javascript:alert(1)//https://beta.murvel.app", inApp],
    ["not an address: here", "beta.murvel.app", inApp],
  ])("%s", (_case, origin, target) => {
    vi.spyOn(console, "warn").mockImplementation(() => undefined);
    expect(returnTarget(origin, PAGE, ALLOWED, "notion", "Notion")).toEqual(target);
  });
});
