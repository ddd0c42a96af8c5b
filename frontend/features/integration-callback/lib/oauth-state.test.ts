import { describe, expect, it } from "vitest";
import { decodeOAuthState, type OAuthStatePayload } from "./oauth-state";

/** Encodes like the backend: base64url without padding, then "." and a signature. */
const issued = (payload: unknown, signature = "c2ln") =>
  `${Buffer.from(JSON.stringify(payload)).toString("base64url")}.${signature}`;

describe("decodeOAuthState", () => {
  it.each<[string, string, OAuthStatePayload]>([
    [
      "a desktop flow",
      issued({ provider: "todoist", origin: "https://app.murvel.app", platform: "desktop" }),
      { provider: "todoist", origin: "https://app.murvel.app", platform: "desktop" },
    ],
    [
      "a web flow without a signature segment",
      issued({ provider: "clickup", origin: "http://localhost:1420", platform: "web" }).split(
        ".",
      )[0] ?? "",
      { provider: "clickup", origin: "http://localhost:1420", platform: "web" },
    ],
    [
      "unknown members read as null, extra members are ignored",
      issued({ provider: "asana", origin: 42, platform: "mobile", nonce: "n" }),
      { provider: null, origin: null, platform: null },
    ],
    [
      "the characters that base64url writes as - and _",
      issued({ provider: "notion", origin: "https://x.test/?>>>", platform: "web" }),
      { provider: "notion", origin: "https://x.test/?>>>", platform: "web" },
    ],
    [
      "non-ASCII text",
      issued({ provider: "linear", origin: "é", platform: "web" }),
      { provider: "linear", origin: "é", platform: "web" },
    ],
    ["not base64", "%%%.sig", { provider: null, origin: null, platform: null }],
    [
      "base64 of something that is not JSON",
      `${Buffer.from("hello").toString("base64url")}.s`,
      { provider: null, origin: null, platform: null },
    ],
    [
      "JSON that is not an object",
      `${Buffer.from("null").toString("base64url")}.s`,
      { provider: null, origin: null, platform: null },
    ],
    ["empty", "", { provider: null, origin: null, platform: null }],
    [
      "a prototype member is no provider",
      issued({ provider: "toString" }),
      { provider: null, origin: null, platform: null },
    ],
  ])("%s", (_case, state, payload) => {
    expect(decodeOAuthState(state)).toEqual(payload);
  });

  it("padding is added for every length", () => {
    ["a", "ab", "abc", "abcd"].forEach((origin) =>
      expect(decodeOAuthState(issued({ provider: "ticktick", origin })).origin).toBe(origin),
    );
  });
});
