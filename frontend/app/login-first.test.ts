import { afterEach, describe, expect, it } from "vitest";
import { startAtLogin } from "./login-first";

afterEach(() => window.history.replaceState(null, "", "/"));

const address = () => window.location.pathname + window.location.search + window.location.hash;

describe("startAtLogin", () => {
  it.each([
    // Hash routes (the desktop page): the route is what follows "#".
    [true, "/index.html", "/index.html#/login"],
    [true, "/index.html#", "/index.html#/login"],
    [true, "/index.html#/", "/index.html#/login"],
    [true, "/index.html#/?stale=1", "/index.html#/login"],
    [true, "/index.html#/app/tasks", "/index.html#/app/tasks"],
    [true, "/index.html#/login", "/index.html#/login"],
    [true, "/index.html#/oauth/callback?code=1", "/index.html#/oauth/callback?code=1"],
    // Path routes (a browser): the path is the route.
    [false, "/", "/login"],
    [false, "/?stale=1#x", "/login"],
    [false, "/app/share/abc", "/app/share/abc"],
    [false, "/login", "/login"],
  ])("hash routes %s: %s becomes %s", (hashRoutes, from, to) => {
    window.history.replaceState(null, "", from);
    startAtLogin(hashRoutes);
    expect(address()).toBe(to);
  });

  it("keeps the history entry's state", () => {
    window.history.replaceState({ kept: true }, "", "/");
    startAtLogin(false);
    expect(window.history.state).toEqual({ kept: true });
  });
});
