import { act, configure, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { fakeBackend } from "../../../testing/fake-backend";
import { withQueryClient } from "../../../testing/query-client";
import {
  chatGptPromptUrl,
  MAX_PROMPT_URL_LENGTH,
  MEMORY_EXPORT_PROMPT,
} from "../lib/memory-export-prompt";
import { serverMessage } from "../lib/version-labels";
import { MemoryImportDialog } from "./MemoryImportDialog";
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
const shell = vi.hoisted(() => ({ writeText: vi.fn(async (_text: string) => undefined) }));
vi.mock("@shell", async (original) => ({
  ...(await original<object>()),
  writeText: shell.writeText,
}));
const opener = vi.hoisted(() => ({ open: vi.fn(async (_url: string) => undefined) }));
vi.mock("../../../shared/lib/open-external-url", () => ({ openExternalUrl: opener.open }));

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

describe("importing the assistant's memory", () => {
  const openImport = (onClose = vi.fn()) => {
    render(<MemoryImportDialog isOpen onClose={onClose} />);
    return onClose;
  };

  it("copies the prompt and opens the assistant's home page when the link would pass 2,000 characters", async () => {
    expect(chatGptPromptUrl().length).toBeGreaterThan(MAX_PROMPT_URL_LENGTH);
    openImport();
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Open ChatGPT" })));
    expect(shell.writeText).toHaveBeenCalledWith(MEMORY_EXPORT_PROMPT);
    expect(opener.open).toHaveBeenCalledWith(expect.not.stringContaining("?q="));
    expect(toasts.success).toHaveBeenCalledWith("Prompt copied. Paste it into ChatGPT.");
  });

  it("opens the link with the prompt when it is short enough", async () => {
    expect(chatGptPromptUrl("Hi there")).toMatch(/\?q=Hi%20there$/);
  });

  it("sends nothing for blanks, locks while saving, and stays open on a refusal", async () => {
    let answer!: (value: { status: number; body: unknown }) => void;
    fakeBackend.on(
      `POST ${PROFILE}/import-chatgpt-memory`,
      () => new Promise((done) => (answer = done)),
    );
    const onClose = openImport();
    const box = screen.getByRole("textbox", { name: "ChatGPT result" });
    fireEvent.change(box, { target: { value: "   \n " } });
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    expect(toasts.error).toHaveBeenCalledWith("Paste your ChatGPT memory export before saving");
    expect(fakeBackend.requests).toHaveLength(0);

    fireEvent.change(box, { target: { value: "  ## 1. Core Identity\n- Ann  " } });
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    await waitFor(() => expect(fakeBackend.requests).toHaveLength(1));
    expect(fakeBackend.requests[0]?.body).toEqual({ importedMemory: "## 1. Core Identity\n- Ann" });
    expect((box as HTMLTextAreaElement).disabled).toBe(true);
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    fireEvent.click(screen.getByTestId("dialog-backdrop"));
    expect(onClose).not.toHaveBeenCalled();
    await act(async () => answer({ status: 400, body: { error: "Bad export" } }));
    await waitFor(() => expect(toasts.error).toHaveBeenCalledWith("Bad export"));
    expect(onClose).not.toHaveBeenCalled();
    expect((box as HTMLTextAreaElement).disabled).toBe(false);
  });

  it.each([
    [{ message: "M", error: "E" }, "M"],
    [{ error: "E" }, "E"],
    [{ message: "  " }, "Fallback"],
    [null, "Fallback"],
  ])("takes a failure's text from %j", (data, text) => {
    expect(serverMessage({ data }, "Fallback")).toBe(text);
  });
});
