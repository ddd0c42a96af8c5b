import { act, configure, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { fakeBackend } from "../../../testing/fake-backend";
import {
  chatGptPromptUrl,
  MAX_PROMPT_URL_LENGTH,
  MEMORY_EXPORT_PROMPT,
} from "../lib/memory-export-prompt";
import { serverMessage } from "../lib/version-labels";
import { MemoryImportDialog } from "./MemoryImportDialog";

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

beforeEach(() => {
  fakeBackend.reset();
  vi.clearAllMocks();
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
