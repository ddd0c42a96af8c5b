import { act, cleanup, render, screen, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakePermissionCommands } from "../testing/fake-permission-commands";
import { App } from "./App";
import { createFakeIdentity, identityUser } from "../testing/fake-identity";

vi.mock("../shared/api/requester", () => ({
  networkRequester: { clearTokenCache: vi.fn(), get: vi.fn(() => new Promise(() => undefined)) },
}));

async function openAt(path: string, signedIn = false) {
  window.history.replaceState(null, "", path);
  render(<App identity={createFakeIdentity(signedIn ? identityUser("ann") : null)} />);
  await act(async () => undefined);
}

beforeEach(() => localStorage.clear());
afterEach(() => window.history.replaceState(null, "", "/"));

describe("routes in browser mode", () => {
  it.each([
    ["/", "/login"],
    ["/app/tasks", "/login"],
    ["/onboarding", "/login"],
    ["/s/abc123", "/app/share/abc123"],
  ])("signed out, %s lands on %s", async (path, landing) => {
    await openAt(path);
    expect(window.location.pathname).toBe(landing);
  });

  it("the login page has no title bar; a signed-in user goes on to /app, which has one", async () => {
    await openAt("/login");
    expect(screen.getByText("Say hello to Murvel")).toBeInTheDocument();
    expect(screen.queryByRole("banner")).toBeNull();

    cleanup();
    render(<App identity={createFakeIdentity(identityUser("bob"))} />);
    await act(async () => undefined);
    expect(window.location.pathname).toBe("/app");
    expect(
      within(screen.getByRole("banner")).getByRole("button", { name: "Sign out bob@example.com" }),
    ).toBeInTheDocument();
  });

  it("a signed-in user may open a main page without onboarding outside the desktop shell", async () => {
    await openAt("/app/settings/team", true);
    expect(window.location.pathname).toBe("/app/settings/team");
    expect(screen.getByRole("heading", { name: /welcome/i })).toBeInTheDocument();
  });
});

describe("routes in the desktop shell", () => {
  let uninstall: (() => void) | undefined;
  afterEach(() => {
    uninstall?.();
    window.location.hash = "";
  });

  it.each([
    ["#/app", false, "#/onboarding"],
    ["#/app", true, "#/app"],
    ["#/onboarding", false, "#/onboarding"],
    ["#/login", false, "#/onboarding"],
    ["#/login", true, "#/app"],
  ])("signed in at %s, onboarding finished: %s, lands on %s", async (hash, finished, landing) => {
    const fake = installFakePermissionCommands();
    fake.states.microphone = "granted";
    uninstall = () => fake.shell.uninstall();
    if (finished) localStorage.setItem("hasCompletedOnboarding", "true");
    window.location.hash = hash;
    await openAt(`/index.html${hash}`, true);
    expect(window.location.hash).toBe(landing);
  });
});
