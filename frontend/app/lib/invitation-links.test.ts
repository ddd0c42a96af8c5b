import { beforeEach, describe, expect, it } from "vitest";
import { parseDeepLink, type DeepLink } from "./deep-link-address";
import {
  PENDING_INVITE_EXPIRES_AT_KEY,
  PENDING_INVITE_TOKEN_KEY,
  readPendingInvitation,
  storePendingInvitation,
} from "./pending-invitation";

describe("parseDeepLink", () => {
  it.each<[string, DeepLink]>([
    ["murvel://auth?token=t1&uid=u1", { kind: "auth", token: "t1", uid: "u1" }],
    ["murvel://auth/?token=t1", { kind: "auth", token: "t1", uid: null }],
    ["murvel://auth", { kind: "auth", token: null, uid: null }],
    ["murvel://auth?token=", { kind: "auth", token: null, uid: null }],
    // A sign-in link carrying an invitation only signs in.
    ["murvel://auth?token=t1&inviteid=i1", { kind: "auth", token: "t1", uid: null }],
    ["murvel://authority?token=t1", { kind: "other" }],
    ["murvel://auth/extra?token=t1", { kind: "other" }],
    ["https://auth?token=t1", { kind: "other" }],
    ["evil://auth?token=t1", { kind: "other" }],
    ["murvel://join?inviteId=I2", { kind: "invite", token: "I2" }],
    ["murvel://join?inviteid=i1", { kind: "invite", token: "i1" }],
    ["murvel://join?inviteId=I2&inviteid=i1", { kind: "invite", token: "i1" }],
    ["murvel://join?inviteid=&inviteId=I2", { kind: "invite", token: "I2" }],
    ["murvel://join?invite=i1", { kind: "other" }],
    ["https://murvel.app/join?inviteid=i1", { kind: "other" }],
    ["murvel://integration-callback?code=c&state=s", { kind: "other" }],
    ["not an address", { kind: "other" }],
  ])("%s", (address, expected) => {
    expect(parseDeepLink(address)).toEqual(expected);
  });
});

describe("the pending invitation", () => {
  const HOUR = 60 * 60 * 1000;
  const storedAt = 1_700_000_000_000;
  beforeEach(() => localStorage.clear());

  it.each<[string, number, string | null]>([
    ["just stored", 0, "tok"],
    ["23 hours later", 23 * HOUR, "tok"],
    ["exactly a day later", 24 * HOUR, null],
    ["25 hours later", 25 * HOUR, null],
  ])("%s reads as %j", (_, later, expected) => {
    storePendingInvitation("tok", localStorage, storedAt);
    expect(readPendingInvitation(localStorage, storedAt + later)).toBe(expected);
    const kept = expected !== null;
    expect(localStorage.getItem(PENDING_INVITE_TOKEN_KEY) !== null).toBe(kept);
    expect(localStorage.getItem(PENDING_INVITE_EXPIRES_AT_KEY) !== null).toBe(kept);
  });

  it.each<[string, Record<string, string>]>([
    ["only the token", { [PENDING_INVITE_TOKEN_KEY]: "tok" }],
    ["only the expiry", { [PENDING_INVITE_EXPIRES_AT_KEY]: String(storedAt + HOUR) }],
    [
      "an expiry that is no number",
      { [PENDING_INVITE_TOKEN_KEY]: "tok", [PENDING_INVITE_EXPIRES_AT_KEY]: "soon" },
    ],
    ["an empty expiry", { [PENDING_INVITE_TOKEN_KEY]: "tok", [PENDING_INVITE_EXPIRES_AT_KEY]: "" }],
  ])("%s reads as none and is removed", (_, entries) => {
    Object.entries(entries).forEach(([key, value]) => localStorage.setItem(key, value));
    expect(readPendingInvitation(localStorage, storedAt)).toBeNull();
    expect(localStorage.length).toBe(0);
  });
});
