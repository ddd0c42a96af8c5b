import { beforeEach, describe, expect, it } from "vitest";
import {
  PENDING_INVITE_EXPIRES_AT_KEY,
  PENDING_INVITE_TOKEN_KEY,
  readPendingInvitation,
  storePendingInvitation,
} from "./pending-invitation";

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
