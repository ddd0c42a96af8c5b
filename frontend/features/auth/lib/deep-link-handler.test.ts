import { beforeEach, expect, it, vi } from "vitest";
import { createDeepLinkHandler, type DeepLinkOutcome } from "./deep-link-handler";
import { DESKTOP_SIGN_IN_WAIT_MS, PendingDesktopSignIn } from "./desktop-sign-in-pending";

beforeEach(() => {
  vi.spyOn(console, "warn").mockImplementation(() => undefined);
  vi.spyOn(console, "info").mockImplementation(() => undefined);
});

type Case = [
  string,
  { address: string; pendingSince?: number; signInFails?: boolean },
  DeepLinkOutcome,
  { signedInWith?: string; invitation?: string; failure?: string },
];

it.each<Case>([
  [
    "auth with a pending sign-in",
    { address: "murvel://auth?token=ct&uid=u", pendingSince: 0 },
    "signed-in",
    { signedInWith: "ct" },
  ],
  ["auth without a pending sign-in", { address: "murvel://auth?token=ct" }, "not-expected", {}],
  [
    "auth after the wait ran out",
    { address: "murvel://auth?token=ct", pendingSince: DESKTOP_SIGN_IN_WAIT_MS },
    "not-expected",
    {},
  ],
  ["auth without a token", { address: "murvel://auth?uid=u", pendingSince: 0 }, "no-token", {}],
  [
    "auth whose token is refused",
    { address: "murvel://auth?token=bad", pendingSince: 0, signInFails: true },
    "sign-in-failed",
    { signedInWith: "bad", failure: "auth/invalid-custom-token" },
  ],
  [
    "auth with an invitation only signs in",
    { address: "murvel://auth?token=ct&inviteid=i", pendingSince: 0 },
    "signed-in",
    { signedInWith: "ct" },
  ],
  [
    "a look-alike of auth",
    { address: "murvel://auth.evil?token=ct", pendingSince: 0 },
    "ignored",
    {},
  ],
  ["inviteid", { address: "murvel://join?inviteid=i1" }, "invitation", { invitation: "i1" }],
  ["inviteId", { address: "murvel://join?inviteId=I2" }, "invitation", { invitation: "I2" }],
  ["another link", { address: "murvel://integration-callback?code=c&state=s" }, "ignored", {}],
  ["empty", { address: "" }, "ignored", {}],
])("%s", async (_, { address, pendingSince, signInFails }, outcome, effects) => {
  let clock = 0;
  const pending = new PendingDesktopSignIn(() => clock);
  if (pendingSince !== undefined) {
    pending.start();
    clock = pendingSince;
  }
  const signInWithCustomToken = vi.fn(async (_token: string) => {
    if (signInFails) throw new Error("auth/invalid-custom-token");
  });
  const onSignedIn = vi.fn();
  const onSignInFailed = vi.fn();
  const onInvitation = vi.fn();
  const handle = createDeepLinkHandler({
    pending,
    signInWithCustomToken,
    onSignedIn,
    onSignInFailed,
    onInvitation,
  });

  await expect(handle(address)).resolves.toBe(outcome);

  expect(signInWithCustomToken.mock.calls).toEqual(
    effects.signedInWith ? [[effects.signedInWith]] : [],
  );
  expect(onSignedIn).toHaveBeenCalledTimes(outcome === "signed-in" ? 1 : 0);
  expect(onSignInFailed.mock.calls).toEqual(effects.failure ? [[effects.failure]] : []);
  expect(onInvitation.mock.calls).toEqual(effects.invitation ? [[effects.invitation]] : []);
});

it("accepts one link per sign-in: a replayed link is ignored", async () => {
  const pending = new PendingDesktopSignIn();
  const signInWithCustomToken = vi.fn(async () => undefined);
  const handle = createDeepLinkHandler({
    pending,
    signInWithCustomToken,
    onSignedIn: () => undefined,
    onSignInFailed: () => undefined,
    onInvitation: () => undefined,
  });
  pending.start();
  expect(await handle("murvel://auth?token=a")).toBe("signed-in");
  expect(await handle("murvel://auth?token=a")).toBe("not-expected");
  expect(signInWithCustomToken).toHaveBeenCalledTimes(1);
});
