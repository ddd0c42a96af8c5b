import { configure, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { MemoryRouter } from "react-router";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { toastError, toastSuccess } from "../../../shared/lib/toasts";
import { fakeBackend } from "../../../testing/fake-backend";
import { withQueryClient } from "../../../testing/query-client";
import { AuthContext, type AuthContextValue } from "../../auth";
import { SpeakersManager } from "./SpeakersManager";

configure({ asyncUtilTimeout: 5_000 });
vi.mock("../../../shared/api/requester", async () => ({
  networkRequester: (await import("../../../testing/fake-backend")).fakeBackend.requester,
}));
vi.mock("../../../shared/lib/toasts", () => ({ toastError: vi.fn(), toastSuccess: vi.fn() }));

const LIST = "GET /api/v1/speakers/user/u1/with-recordings";
const auth = { user: { uid: "u1" } } as unknown as AuthContextValue;
const library = [
  { id: "1", speakerId: "dana", name: "Dana", recordingIds: ["r1", "r2"], createdAt: "2024-03-01" },
  { id: "2", speakerId: "eli", name: "Eli", recordingIds: ["r1"], createdAt: "2024-03-02" },
  { id: "3", speakerId: "f00d12ab", name: null, recordingIds: [], createdAt: "2024-01-01" },
];

function show() {
  const Cache = withQueryClient();
  render(
    <Cache>
      <MemoryRouter>
        <AuthContext.Provider value={auth}>
          <SpeakersManager />
        </AuthContext.Provider>
      </MemoryRouter>
    </Cache>,
  );
}
const names = () => screen.getAllByRole("listitem").map((li) => li.textContent);

beforeEach(() => {
  fakeBackend.reset();
  fakeBackend.on(LIST, { body: library });
  vi.mocked(toastError).mockClear();
  vi.mocked(toastSuccess).mockClear();
  vi.spyOn(console, "error").mockImplementation(() => undefined);
});

describe("SpeakersManager", () => {
  it("groups tagged and untagged speakers, newest first, and searches the shown names", async () => {
    show();
    await screen.findByText("Tagged Speakers");
    expect(names()).toEqual(["Eli1 recording", "Dana2 recordings", "Speaker f00d120 recordings"]);
    fireEvent.change(screen.getByLabelText("Search speakers..."), { target: { value: "F00D" } });
    expect(names()).toEqual(["Speaker f00d120 recordings"]);
    fireEvent.click(screen.getByRole("switch"));
    expect(screen.getByText("No speaker found")).toBeInTheDocument();
  });

  it("puts the list back when a rename fails", async () => {
    fakeBackend.on("POST /api/v1/speakers/eli/name", { status: 500, body: {} });
    show();
    fireEvent.click(await screen.findByLabelText("More for Eli"));
    fireEvent.click(screen.getByRole("menuitem", { name: "Rename" }));
    const dialog = screen.getByRole("dialog", { name: "Rename speaker" });
    fireEvent.change(within(dialog).getByLabelText("Speaker Name"), { target: { value: "Elias" } });
    fireEvent.click(within(dialog).getByText("Save"));
    await waitFor(() => expect(toastError).toHaveBeenCalledWith("Failed to rename speaker"));
    expect(names()[0]).toBe("Eli1 recording");
  });

  it("merges into the named speaker and reads the list again", async () => {
    fakeBackend.on("POST /api/v1/speakers/merge", { body: {} });
    show();
    fireEvent.click(await screen.findByText("Merge"));
    const dialog = screen.getByRole("dialog", { name: "Merge Speaker" });
    fireEvent.click(within(dialog).getByLabelText("Speaker f00d12"));
    fireEvent.click(within(dialog).getByLabelText("Eli"));
    fireEvent.click(within(dialog).getByText("Next"));
    fireEvent.click(within(dialog).getByRole("button", { name: "Merge Speaker" }));
    await waitFor(() => expect(fakeBackend.count(LIST)).toBe(2));
    expect(fakeBackend.requests.find((r) => r.path === "/api/v1/speakers/merge")?.body).toEqual({
      targetSpeakerId: "eli",
      sourceSpeakerIds: ["f00d12ab"],
    });
    expect(toastSuccess).toHaveBeenCalledWith("Speakers merged");
  });
});
