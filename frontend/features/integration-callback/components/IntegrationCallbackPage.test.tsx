import { installFakeShell, type FakeShell } from "@shell/testing/fake-shell";
import { act, render, screen } from "@testing-library/react";
import { MemoryRouter, Route, Routes, useLocation } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi, type Mock } from "vitest";
import { NetworkRequesterError } from "../../../shared/api/network-requester";
import { AuthContext, type AuthContextValue } from "../../auth";
import type { IntegrationCallbackDependencies } from "../hooks/useIntegrationCallback";
import { IntegrationCallbackPage } from "./IntegrationCallbackPage";

const stateFor = (payload: object) =>
  `${Buffer.from(JSON.stringify(payload)).toString("base64url")}.sig`;
const WEB_STATE = stateFor({
  provider: "notion",
  origin: "http://localhost:3000",
  platform: "web",
});
const DESKTOP_STATE = stateFor({ provider: "todoist", origin: "app", platform: "desktop" });

function Settings() {
  const location = useLocation();
  return <p>settings {JSON.stringify(location.state)}</p>;
}

let shell: FakeShell | undefined;
let dependencies: {
  exchange: Mock<IntegrationCallbackDependencies["exchange"]>;
  openAddress: Mock<IntegrationCallbackDependencies["openAddress"]>;
};

function open(query: string, sessionLoading = false) {
  const auth = (loading: boolean) => ({ user: null, loading }) as unknown as AuthContextValue;
  const tree = (loading: boolean) => (
    <AuthContext.Provider value={auth(loading)}>
      <MemoryRouter initialEntries={[`/oauth/callback${query}`]}>
        <Routes>
          <Route
            path="/oauth/callback"
            element={<IntegrationCallbackPage dependencies={dependencies} />}
          />
          <Route path="/app/settings/integrations" element={<Settings />} />
        </Routes>
      </MemoryRouter>
    </AuthContext.Provider>
  );
  const view = render(tree(sessionLoading));
  return { ...view, finishLoading: () => view.rerender(tree(false)) };
}

const settle = () => act(async () => undefined);
const text = () => document.body.textContent ?? "";

beforeEach(() => {
  sessionStorage.clear();
  dependencies = { exchange: vi.fn(async () => undefined), openAddress: vi.fn() };
  vi.spyOn(console, "error").mockImplementation(() => undefined);
});

afterEach(() => {
  shell?.uninstall();
  shell = undefined;
});

describe("hand-over to the desktop app", () => {
  it.each<[string, string, boolean]>([
    ["a desktop flow opened in a browser", DESKTOP_STATE, false],
    ["any flow inside the desktop shell", WEB_STATE, true],
  ])("%s: the deep link, no exchange", async (_case, state, inShell) => {
    if (inShell) shell = installFakeShell();
    open(`?code=c0de&state=${encodeURIComponent(state)}`);
    await settle();
    const link = `murvel://integration-callback?code=c0de&state=${encodeURIComponent(state)}`;
    expect(dependencies.openAddress.mock.calls).toEqual([[link]]);
    expect(dependencies.exchange).not.toHaveBeenCalled();
    expect(screen.getByRole("heading")).toHaveTextContent("Authorization successful");
    expect(screen.getByRole("link", { name: "click here" })).toHaveAttribute("href", link);
  });
});

describe("browser flows", () => {
  it.each<[string, string, string]>([
    ["without a code", `?state=${WEB_STATE}`, "OAuth callback is missing required parameters."],
    ["without a state", "?code=c0de", "OAuth callback is missing required parameters."],
    [
      "with a state that is not base64url JSON",
      "?code=c0de&state=%%%",
      "Could not determine integration provider.",
    ],
    [
      "with an unknown provider",
      `?code=c0de&state=${stateFor({ provider: "asana", platform: "web" })}`,
      "Could not determine integration provider.",
    ],
  ])("%s: fails at once", async (_case, query, message) => {
    sessionStorage.setItem("murvel_oauth_redirect_uri", "https://app/cb");
    open(query);
    await settle();
    expect(screen.getByRole("heading")).toHaveTextContent("Something went wrong");
    expect(text()).toContain(message);
    expect(dependencies.exchange).not.toHaveBeenCalled();
    expect(screen.getByRole("button", { name: "Back to Integrations" })).toBeInTheDocument();
  });

  it("waits for the session, exchanges with the stored redirect and returns to the settings here", async () => {
    sessionStorage.setItem("murvel_oauth_redirect_uri", "http://localhost:3000/oauth/callback");
    const view = open(`?code=c0de&state=${WEB_STATE}`, true);
    await settle();
    expect(screen.getByRole("heading")).toHaveTextContent("Connecting your account...");
    expect(dependencies.exchange).not.toHaveBeenCalled();

    view.finishLoading();
    await settle();
    expect(dependencies.exchange.mock.calls).toEqual([
      [
        "notion",
        { code: "c0de", state: WEB_STATE, redirect_uri: "http://localhost:3000/oauth/callback" },
      ],
    ]);
    expect(sessionStorage.getItem("murvel_oauth_redirect_uri")).toBeNull();
    expect(text()).toBe('settings {"connected":"notion","label":"Notion"}');
    expect(dependencies.openAddress).not.toHaveBeenCalled();
  });

  it("a flow started on another origin of the app returns there", async () => {
    const state = stateFor({
      provider: "clickup",
      origin: "https://app.murvel.app",
      platform: "web",
    });
    open(`?code=c0de&state=${state}`);
    await settle();
    expect(dependencies.exchange.mock.calls[0]?.[1]).toEqual({ code: "c0de", state });
    expect(dependencies.openAddress.mock.calls).toEqual([
      ["https://app.murvel.app/app/settings/integrations?connected=clickup&label=ClickUp"],
    ]);
  });

  it.each<[string, unknown, string]>([
    [
      "the server's error text",
      new NetworkRequesterError("failed", 400, { error: "Code expired" }),
      "Code expired",
    ],
    [
      "without one, a message naming the provider",
      new NetworkRequesterError("failed", 500, null),
      "Failed to connect Notion.",
    ],
    ["a network failure", new Error("offline"), "Failed to connect Notion."],
  ])("a refused exchange shows %s; the redirect key is gone", async (_case, failure, message) => {
    sessionStorage.setItem("murvel_oauth_redirect_uri", "http://localhost:3000/oauth/callback");
    dependencies.exchange.mockRejectedValue(failure);
    open(`?code=c0de&state=${WEB_STATE}`);
    await settle();
    expect(screen.getByRole("heading")).toHaveTextContent("Something went wrong");
    expect(text()).toContain(message);
    expect(console.error).toHaveBeenCalledWith("OAuth code exchange failed:", failure);
    expect(sessionStorage.getItem("murvel_oauth_redirect_uri")).toBeNull();
  });
});
