import { configure, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { fakeBackend } from "../../../testing/fake-backend";
import { withQueryClient } from "../../../testing/query-client";
import { UserProfileDialog } from "./UserProfileDialog";

configure({ asyncUtilTimeout: 5_000 });
vi.mock("../../../shared/api/requester", async () => ({
  networkRequester: (await import("../../../testing/fake-backend")).fakeBackend.requester,
}));
const toasts = vi.hoisted(() => ({ success: vi.fn(), error: vi.fn() }));
vi.mock("../../../shared/lib/toasts", () => ({
  toastSuccess: toasts.success,
  toastError: toasts.error,
}));

const PROFILE = "/api/v1/users/current/user-profile";

function openProfile() {
  const Wrapper = withQueryClient();
  return render(
    <Wrapper>
      <UserProfileDialog isOpen onClose={vi.fn()} />
    </Wrapper>,
  );
}
const saveButton = () => screen.getByRole("button", { name: "Save profile" }) as HTMLButtonElement;
const profileBox = () => screen.getByRole("textbox", { name: "Profile" }) as HTMLTextAreaElement;

beforeEach(() => {
  fakeBackend.reset();
  vi.clearAllMocks();
  fakeBackend.on(`GET ${PROFILE}/versions`, {
    body: {
      versions: [
        { version: 1, createdAt: "2026-01-02T10:00:00Z", source: "manual" },
        { version: 3, createdAt: "2026-03-02T10:00:00Z", source: "ai_generation" },
        { version: 2, createdAt: "2026-02-02T10:00:00Z", source: "mystery" },
      ],
    },
  });
});

describe("the profile dialog's Save", () => {
  it.each([
    [
      "a loaded profile",
      { body: { profile: "I run ops.", version: 3 } },
      "I run ops.",
      "Current version: 3",
      true,
    ],
    [
      "a profile the server has none of",
      { body: { profile: null, version: null } },
      "",
      "No saved version yet",
      true,
    ],
    [
      "a profile that failed to load",
      { status: 500, body: { error: "down" } },
      "",
      "No saved version yet",
      false,
    ],
  ])("with %s", async (_case, answer, shown, versionLine, savable) => {
    fakeBackend.on(`GET ${PROFILE}`, answer);
    openProfile();
    await waitFor(() =>
      expect(screen.queryByRole("status", { name: "Loading profile" })).toBeNull(),
    );
    expect(profileBox().value).toBe(shown);
    expect(screen.getByText(versionLine)).toBeTruthy();
    expect(saveButton().disabled).toBe(true);
    fireEvent.change(profileBox(), { target: { value: "I lead the ops team." } });
    expect(saveButton().disabled).toBe(!savable);
    if (!savable) expect(toasts.error).toHaveBeenCalledWith("Failed to load profile");
  });

  it("saves, then shows the new version; a refused save says the server's message", async () => {
    fakeBackend.on(`GET ${PROFILE}`, { body: { profile: "Old", version: 3 } });
    fakeBackend.on(`PUT ${PROFILE}`, {
      status: 422,
      body: { message: "Too long", error: "Invalid" },
    });
    openProfile();
    await waitFor(() => expect(profileBox().value).toBe("Old"));
    fireEvent.change(profileBox(), { target: { value: "New" } });
    fireEvent.click(saveButton());
    await waitFor(() => expect(toasts.error).toHaveBeenCalledWith("Too long"));
    expect(profileBox().value).toBe("New");
    fakeBackend.on(`PUT ${PROFILE}`, ({ body }) => ({ body: { ...(body as object), version: 4 } }));
    fireEvent.click(saveButton());
    await waitFor(() => expect(screen.getByText("Current version: 4")).toBeTruthy());
    expect(toasts.success).toHaveBeenCalledWith("Profile saved");
    expect(saveButton().disabled).toBe(true);
  });
});

describe("profile versions", () => {
  it("lists newest first, shows an old one read-only, and the current one without a request", async () => {
    fakeBackend.on(`GET ${PROFILE}`, { body: { profile: "Now", version: 3 } });
    fakeBackend.on(`GET ${PROFILE}/versions/1`, { body: { profile: "Back then", version: 1 } });
    openProfile();
    await waitFor(() => expect(profileBox().value).toBe("Now"));
    fireEvent.change(profileBox(), { target: { value: "Unsaved edit" } });
    await waitFor(() =>
      expect(screen.getByRole("button", { name: "View profile history" })).toHaveProperty(
        "disabled",
        false,
      ),
    );
    fireEvent.click(screen.getByRole("button", { name: "View profile history" }));
    const list = screen.getByRole("dialog", { name: "Profile versions" });
    const rows = within(list)
      .getAllByRole("button")
      .filter((b) => /Version/.test(b.textContent ?? ""));
    expect(rows.map((r) => r.textContent?.match(/Version \d/)?.[0])).toEqual([
      "Version 3",
      "Version 2",
      "Version 1",
    ]);
    expect(rows[1]?.textContent).toContain("Unknown source");
    expect(rows[0]?.textContent).toContain("Current");

    fireEvent.click(rows[2]!);
    await waitFor(() => expect(screen.getByText("Viewing version 1 (read-only)")).toBeTruthy());
    expect(profileBox().value).toBe("Back then");
    expect(profileBox().readOnly).toBe(true);
    expect(saveButton().disabled).toBe(true);
    fireEvent.click(screen.getByRole("button", { name: "Back to current" }));
    expect(profileBox().value).toBe("Now");

    const before = fakeBackend.requests.length;
    fireEvent.click(screen.getByRole("button", { name: "View profile history" }));
    fireEvent.click(
      within(screen.getByRole("dialog", { name: "Profile versions" })).getByText("Version 3"),
    );
    expect(fakeBackend.requests.length).toBe(before);
    expect(screen.queryByText(/read-only/)).toBeNull();
  });
});
