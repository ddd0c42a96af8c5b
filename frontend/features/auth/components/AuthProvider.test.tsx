import { installFakeShell, type FakeShell } from "@shell/testing/fake-shell";
import { act, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { clearLocalUserData } from "../api/clear-local-user-data";
import { useAuth } from "../hooks/useAuth";
import { AUTH_LOGOUT_EVENT } from "../lib/auth-events";
import { wasSignedIn } from "../lib/session-hint";
import {
  createFakeIdentity,
  identityUser,
  type FakeIdentity,
} from "../../../testing/fake-identity";
import { AuthProvider } from "./AuthProvider";
import { putPendingRecordingFields, putPendingSummary } from "../../../shared/pending-edits";
import { toastWarning } from "../../../shared/lib/toasts";

vi.mock("../api/clear-local-user-data", () => ({
  clearLocalUserData: vi.fn(async () => undefined),
}));
vi.mock("../api/pending-uploads", () => ({ countPendingUploads: vi.fn(async () => 0) }));
vi.mock("../../../shared/lib/toasts", async (original) => ({
  ...(await original<Record<string, unknown>>()),
  toastWarning: vi.fn(),
}));
vi.mock("../../../shared/api/requester", () => ({ networkRequester: null }));
vi.mock("../api/desktop-sign-in", () => ({
  startDesktopSignIn: vi.fn(async () => "https://auth.example/start?state=s1"),
}));

let shell: FakeShell | undefined;
const events: string[] = [];
const onLogout = () => events.push("logout");

const failures: unknown[] = [];

function Who() {
  const { user, loading, error, signInWithGoogle } = useAuth();
  if (loading) return null;
  events.push(`render ${user?.uid ?? "nobody"}`);
  return (
    <>
      <p>{user?.uid ?? "nobody"}</p>
      <p role="alert">{error}</p>
      <button onClick={() => void signInWithGoogle().catch((e: unknown) => failures.push(e))}>
        Google
      </button>
    </>
  );
}

// A desktop whose opener has no program for web addresses.
const noBrowser = () =>
  installFakeShell({
    handle: (cmd) => {
      if (cmd === "plugin:opener|open_url") throw "Operation not supported";
      return null;
    },
  });

async function mount(identity: FakeIdentity) {
  render(
    <AuthProvider identity={identity}>
      <Who />
    </AuthProvider>,
  );
  await act(async () => undefined);
}

beforeEach(() => {
  events.length = 0;
  vi.mocked(clearLocalUserData).mockClear();
  vi.mocked(clearLocalUserData).mockImplementation(async () => void events.push("wipe"));
  window.addEventListener(AUTH_LOGOUT_EVENT, onLogout);
  vi.spyOn(console, "info").mockImplementation(() => undefined);
  vi.spyOn(console, "debug").mockImplementation(() => undefined);
});
afterEach(() => {
  window.removeEventListener(AUTH_LOGOUT_EVENT, onLogout);
  shell?.uninstall();
});

describe("AuthProvider", () => {
  it("wipes the first user's data before another user is published", async () => {
    const identity = createFakeIdentity(identityUser("ann"));
    await mount(identity);
    await act(async () => identity.report(identityUser("bob")));
    expect(screen.getByText("bob")).toBeInTheDocument();
    const bob = events.indexOf("render bob");
    expect(events.slice(0, bob)).toEqual(expect.arrayContaining(["wipe", "logout"]));
    expect(events.indexOf("logout")).toBeGreaterThan(events.indexOf("wipe"));
  });

  it.each([
    ["the same user reported again", ["ann", "ann"]],
    ["a sign-in after a sign-out", ["ann", null, "bob"]],
  ])("%s wipes nothing", async (_, reports) => {
    const identity = createFakeIdentity(null);
    await mount(identity);
    for (const uid of reports) {
      await act(async () => identity.report(uid ? identityUser(uid) : null));
    }
    expect(clearLocalUserData).not.toHaveBeenCalled();
  });

  it("remembers for the next start whether somebody is signed in", async () => {
    const identity = createFakeIdentity(identityUser("ann"));
    await mount(identity);
    expect(wasSignedIn()).toBe(true);
    await act(async () => identity.report(null));
    expect(wasSignedIn()).toBe(false);
  });

  it("the menu's sign-out wipes, tells everyone and signs out of the identity service", async () => {
    shell = installFakeShell();
    const identity = createFakeIdentity(identityUser("ann"));
    await mount(identity);
    await act(async () => shell?.deliver("menu-logout"));
    expect(screen.getByText("nobody")).toBeInTheDocument();
    expect(events.filter((e) => e === "wipe" || e === "logout")).toEqual(["wipe", "logout"]);
    expect(identity.currentUser()).toBeNull();
  });

  it("sign-out tells of the user's unsent edits before they are wiped", async () => {
    shell = installFakeShell();
    putPendingSummary("ann", "s1", { recordingId: "r1", markdown: "Unsent" });
    putPendingRecordingFields("ann", "r2", { title: "Unsent title" });
    putPendingSummary("bob", "s9", { recordingId: "r9", markdown: "Not ann's" });
    const identity = createFakeIdentity(identityUser("ann"));
    await mount(identity);
    await act(async () => shell?.deliver("menu-logout"));
    expect(vi.mocked(toastWarning)).toHaveBeenCalledWith(
      "2 edits have not reached the server",
      expect.anything(),
    );
    localStorage.clear();
  });

  it("a sign-in link is taken only while a sign-in started here waits for it", async () => {
    shell = installFakeShell();
    const identity = createFakeIdentity(null);
    vi.spyOn(console, "warn").mockImplementation(() => undefined);
    await mount(identity);
    await act(async () => shell?.deliver("deep-link-received", "murvel://auth?token=token-eve"));
    expect(identity.customTokens).toEqual([]);
    expect(screen.getByText("nobody")).toBeInTheDocument();
  });

  it("a sign-in whose browser cannot start says so at once, and its link still signs in", async () => {
    shell = noBrowser();
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    const identity = createFakeIdentity(null);
    await mount(identity);
    failures.length = 0;
    await act(async () => screen.getByRole("button", { name: "Google" }).click());
    expect(failures).toMatchObject([{ url: "https://auth.example/start?state=s1" }]);
    expect(screen.getByRole("alert")).toHaveTextContent("Your web browser could not be opened.");

    // The user opened the address by hand; the sign-in it ends in is still expected.
    await act(async () => shell?.deliver("deep-link-received", "murvel://auth?token=token-ann"));
    expect(screen.getByText("ann")).toBeInTheDocument();
  });

  it("a link whose token the identity service refuses shows words, not the service's code", async () => {
    shell = noBrowser();
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    vi.spyOn(console, "warn").mockImplementation(() => undefined);
    const identity = createFakeIdentity(null);
    identity.signInWithCustomToken = async () => {
      throw Object.assign(new Error("Firebase: Error (auth/invalid-custom-token)."), {
        code: "auth/invalid-custom-token",
      });
    };
    await mount(identity);
    await act(async () => screen.getByRole("button", { name: "Google" }).click());
    await act(async () => shell?.deliver("deep-link-received", "murvel://auth?token=forged"));
    expect(screen.getByRole("alert")).toHaveTextContent(
      "This sign-in link is not valid any more. Please sign in again.",
    );
  });
});
