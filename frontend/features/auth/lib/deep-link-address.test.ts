import { describe, expect, it } from "vitest";
import { parseDeepLink, type DeepLink } from "./deep-link-address";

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
