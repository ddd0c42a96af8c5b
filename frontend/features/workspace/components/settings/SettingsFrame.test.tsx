import { render, screen, waitFor } from "@testing-library/react";
import { MemoryRouter, Route, Routes, useLocation } from "react-router";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { withQueryClient } from "../../../../testing/query-client";
import { SettingsFrame } from "./SettingsFrame";

const world = vi.hoisted(() => ({ teamFlag: false, organization: null as unknown }));
vi.mock("../../../auth", () => ({
  useAuth: () => ({
    user: { uid: "u1", email: "ana@x.io", displayName: null, photoURL: null },
    signOut: vi.fn(),
  }),
  fetchCurrentOrganization: () =>
    Promise.resolve({ organization: world.organization, members: [], invites: [] }),
}));
vi.mock("../../../permissions", () => ({
  usePermissions: () => ({ platform: { name: "linux" } }),
}));
vi.mock("../../../../shared/analytics", () => ({
  FEATURE_FLAGS: { TEAM_MANAGEMENT: "desktop-team-management" },
  getFeatureFlag: () => world.teamFlag,
}));
// Each section's page stands in as its name, so the test reads which one the frame chose.
vi.mock("./settings-pages", () => ({
  SETTINGS_PAGES: Object.fromEntries(
    [
      "organization",
      "summary",
      "trash",
      "support",
      "developers",
      "api-keys",
      "webhooks",
      "integrations",
    ].map((section) => [section, () => <p>{`page:${section}`}</p>]),
  ),
}));
vi.mock("./settings-dialogs", () => ({
  SETTINGS_DIALOGS: {
    "user-profile": ({ onClose }: { onClose(): void }) => (
      <button onClick={onClose}>profile dialog</button>
    ),
  },
}));

function Address() {
  const location = useLocation();
  return <output data-testid="address">{location.pathname + location.search}</output>;
}

function renderAt(path: string, section: string | null) {
  const Wrapper = withQueryClient();
  return render(
    <Wrapper>
      <MemoryRouter initialEntries={[path]}>
        <Routes>
          <Route
            path="*"
            element={
              <>
                <SettingsFrame section={section} />
                <Address />
              </>
            }
          />
        </Routes>
      </MemoryRouter>
    </Wrapper>,
  );
}

const highlighted = () =>
  screen
    .queryAllByRole("button")
    .filter((b) => b.getAttribute("aria-current") === "page")
    .map((b) => b.textContent);

describe("SettingsFrame", () => {
  beforeEach(() => {
    world.teamFlag = false;
    world.organization = null;
  });

  it.each([
    [null, "Overview", ["Overview"]],
    ["trash", "page:trash", ["Storage"]],
    ["organization", "page:organization", []],
    ["api-keys", "page:api-keys", []],
    ["webhooks", "page:webhooks", []],
    ["nowhere", "Overview", []],
  ])("section %s shows %s, highlighting %j", (section, shown, tabs) => {
    renderAt(`/app/settings/${section ?? ""}`, section);
    const page = screen.queryByRole("heading", { level: 1 }) ?? screen.getByText(/^page:/);
    expect(page.textContent).toBe(shown);
    expect(highlighted()).toEqual(tabs);
  });

  it.each([
    ["flag off, no organisation", false, null, false],
    ["flag on", true, null, true],
    ["member of an organisation", false, { id: "o1", name: "Acme", role: "member" }, true],
  ])("Team tab: %s", async (_name, flag, organization, shown) => {
    world.teamFlag = flag;
    world.organization = organization;
    renderAt("/app/settings", null);
    await waitFor(() =>
      expect(Boolean(screen.queryByRole("button", { name: "Team" }))).toBe(shown),
    );
    if (!shown) await new Promise((done) => setTimeout(done, 20));
    expect(Boolean(screen.queryByRole("button", { name: "Team" }))).toBe(shown);
  });

  it('opens a registered dialog for "?open=" and drops only that parameter', async () => {
    renderAt("/app/settings/summary?open=user-profile&x=1", "summary");
    expect(await screen.findByText("profile dialog")).toBeInTheDocument();
    await waitFor(() =>
      expect(screen.getByTestId("address")).toHaveTextContent("/app/settings/summary?x=1"),
    );
  });
});
