import { expect, it } from "vitest";
import { decideGuard, type GuardDecision, type GuardInput } from "./guard-decision";

const base: GuardInput = {
  sessionLoading: false,
  signedIn: true,
  requireSetupComplete: true,
  desktop: true,
  onboardingComplete: true,
};
const wait: GuardDecision = { kind: "wait" };
const render: GuardDecision = { kind: "render" };
const to = (path: string): GuardDecision => ({ kind: "redirect", to: path });

it.each<[string, Partial<GuardInput>, GuardDecision]>([
  ["session loading", { sessionLoading: true }, wait],
  ["session loading, signed out", { sessionLoading: true, signedIn: false }, wait],
  ["signed out", { signedIn: false }, to("/login")],
  ["signed out on /onboarding", { signedIn: false, requireSetupComplete: false }, to("/login")],
  ["desktop, onboarding not finished", { onboardingComplete: false }, to("/onboarding")],
  ["desktop, set up", {}, render],
  ["browser skips the setup part", { desktop: false, onboardingComplete: false }, render],
  [
    "/onboarding itself never sends to /onboarding",
    { requireSetupComplete: false, onboardingComplete: false },
    render,
  ],
])("%s", (_, input, decision) => {
  expect(decideGuard({ ...base, ...input })).toEqual(decision);
});
