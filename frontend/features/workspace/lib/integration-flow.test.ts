import { describe, expect, it } from "vitest";
import { buildAuthorizeUrl, judgeCallback, type PendingOAuth } from "./integration-flow";

describe("buildAuthorizeUrl", () => {
  it.each([
    [
      "todoist",
      "read write",
      "https://r.io/cb",
      "https://p.io/auth?client_id=c+1&scope=read+write&state=s%2F1&response_type=code&redirect_uri=https%3A%2F%2Fr.io%2Fcb",
    ],
    [
      "linear",
      undefined,
      undefined,
      "https://p.io/auth?client_id=c+1&state=s%2F1&response_type=code",
    ],
    [
      "clickup",
      "ignored",
      "https://r.io/cb",
      "https://p.io/auth?client_id=c+1&state=s%2F1&redirect_uri=https%3A%2F%2Fr.io%2Fcb",
    ],
  ] as const)("%s", (provider, scope, redirect, url) => {
    expect(buildAuthorizeUrl("https://p.io/auth", provider, "c 1", scope, "s/1", redirect)).toBe(
      url,
    );
  });
});

describe("judgeCallback", () => {
  const pending: PendingOAuth = { provider: "todoist", state: "issued-2" };
  it.each([
    [
      "nothing pending",
      "murvel://integration-callback?code=c&state=issued-2",
      null,
      { kind: "ignore" },
    ],
    [
      "another link sharing the prefix",
      "murvel://integration-callbacks?code=c&state=issued-2",
      pending,
      { kind: "ignore" },
    ],
    ["another link", "murvel://auth?code=c&state=issued-2", pending, { kind: "ignore" }],
    ["no state", "murvel://integration-callback?code=c", pending, { kind: "foreign" }],
    [
      "a foreign state",
      "murvel://integration-callback?code=c&state=forged",
      pending,
      { kind: "foreign" },
    ],
    [
      "a replaced flow's state",
      "murvel://integration-callback?code=c&state=issued-1",
      pending,
      { kind: "foreign" },
    ],
    ["no code", "murvel://integration-callback?state=issued-2", pending, { kind: "missing-code" }],
    [
      "the pending flow's link",
      "murvel://integration-callback?code=c%2B1&state=issued-2",
      pending,
      { kind: "exchange", code: "c+1", state: "issued-2" },
    ],
    [
      "with a trailing slash",
      "murvel://integration-callback/?code=c&state=issued-2",
      pending,
      { kind: "exchange", code: "c", state: "issued-2" },
    ],
  ] as const)("%s", (_name, url, flow, verdict) => {
    expect(judgeCallback(url, flow)).toEqual(verdict);
  });
});
