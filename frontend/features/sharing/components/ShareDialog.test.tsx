import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { StrictMode, useState } from "react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { fakeBackend, type FakeAnswer } from "../../../testing/fake-backend";
import { ShareDialog } from "./ShareDialog";

vi.mock("../../../shared/api/requester", async () => ({
  networkRequester: (await import("../../../testing/fake-backend")).fakeBackend.requester,
}));
const toasts = vi.hoisted(() => ({ error: vi.fn(), success: vi.fn() }));
vi.mock("../../../shared/lib/toasts", () => ({
  toastError: toasts.error,
  toastSuccess: toasts.success,
}));

const STATUS = "GET /api/v1/share/recordings/r%2F1/share-status";
const SHARE = "POST /api/v1/share/recordings/r%2F1/share";
const REVOKE = "DELETE /api/v1/share/recordings/r%2F1/share";

// Answers held until the test lets them go, in order of arrival.
function heldAnswers() {
  const waiting: ((answer: FakeAnswer) => void)[] = [];
  return {
    handler: () => new Promise<FakeAnswer>((settle) => waiting.push(settle)),
    async release(answer: FakeAnswer) {
      await waitFor(() => expect(waiting.length).toBeGreaterThan(0));
      await act(async () => waiting.shift()!(answer));
    },
  };
}

const linkAnswer = (code: string, expiresIn = "never") => ({
  body: {
    success: true,
    shareLink: `https://murvel.test/s/${code}`,
    expiresAt: expiresIn === "never" ? null : "2030-01-01T00:00:00Z",
  },
});

function Harness({ onRevoked }: { onRevoked?: () => void }) {
  const [open, setOpen] = useState(true);
  return (
    <>
      <button type="button" onClick={() => setOpen(true)}>
        Reopen
      </button>
      <ShareDialog
        recordingId="r/1"
        recordingTitle=""
        isOpen={open}
        onClose={() => setOpen(false)}
        onRevoked={onRevoked}
      />
    </>
  );
}

const postsSent = () =>
  fakeBackend.requests
    .filter((r) => `${r.method} ${r.path}` === SHARE)
    .map((r) => (r.body as { expiresIn: string }).expiresIn);
const shownLink = () => (screen.queryByLabelText("Share link") as HTMLInputElement | null)?.value;
const chooseExpiry = (label: string) => {
  fireEvent.click(screen.getByRole("button", { expanded: false, name: /Indefinitely|days/ }));
  fireEvent.click(screen.getByRole("menuitemradio", { name: label }));
};

beforeEach(() => {
  fakeBackend.reset();
  toasts.error.mockReset();
  toasts.success.mockReset();
  vi.spyOn(console, "error").mockImplementation(() => undefined);
  fakeBackend.on(STATUS, { body: { isShared: true, shareExpiresAt: null, isExpired: false } });
});

describe("ShareDialog makes one link at a time", () => {
  it.each([
    ["plain", false],
    ["StrictMode", true],
  ])("opening asks once and makes one link (%s)", async (_, strict) => {
    fakeBackend.on(SHARE, linkAnswer("abc"));
    const tree = <Harness />;
    render(strict ? <StrictMode>{tree}</StrictMode> : tree);
    await waitFor(() => expect(shownLink()).toBe("https://murvel.test/s/abc"));
    expect(screen.getByText("Untitled Recording")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Stop Sharing" })).toBeInTheDocument();
    expect(fakeBackend.count(STATUS)).toBe(1);
    expect(postsSent()).toEqual(["never"]);
  });

  it("a refused link leaves one error box and one toast, and is not asked again until reopened", async () => {
    fakeBackend.on(SHARE, { status: 500, body: { error: "Sharing is off for this workspace" } });
    render(<Harness />);
    expect(await screen.findByRole("alert")).toHaveTextContent("Sharing is off for this workspace");
    await act(async () => new Promise((tick) => setTimeout(tick, 50)));
    expect(screen.getAllByRole("alert")).toHaveLength(1);
    expect(toasts.error.mock.calls).toEqual([["Sharing is off for this workspace"]]);
    expect(postsSent()).toEqual(["never"]);

    fireEvent.click(screen.getAllByRole("button", { name: "Close" })[1]!);
    fakeBackend.on(SHARE, linkAnswer("second"));
    fireEvent.click(screen.getByRole("button", { name: "Reopen" }));
    await waitFor(() => expect(shownLink()).toBe("https://murvel.test/s/second"));
    expect(postsSent()).toEqual(["never", "never"]);
  });

  it("an expiry chosen while the link is made is sent once that ends, the newest choice only", async () => {
    const held = heldAnswers();
    fakeBackend.on(SHARE, held.handler);
    render(<Harness />);
    await waitFor(() => expect(postsSent()).toEqual(["never"]));
    chooseExpiry("30 days");
    chooseExpiry("7 days");
    expect(postsSent()).toEqual(["never"]);

    await held.release(linkAnswer("first"));
    await waitFor(() => expect(postsSent()).toEqual(["never", "7d"]));
    await held.release(linkAnswer("second", "7d"));
    await waitFor(() => expect(shownLink()).toBe("https://murvel.test/s/second"));
    expect(screen.getByRole("button", { name: /7 days/ })).toBeInTheDocument();
    expect(postsSent()).toEqual(["never", "7d"]);
  });

  it("an answer that arrives after closing is dropped, and the next opening makes its own", async () => {
    const held = heldAnswers();
    fakeBackend.on(SHARE, held.handler);
    render(<Harness />);
    await waitFor(() => expect(postsSent()).toHaveLength(1));
    fireEvent.click(screen.getAllByRole("button", { name: "Close" })[1]!);
    await held.release(linkAnswer("stale"));
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();

    fireEvent.click(screen.getByRole("button", { name: "Reopen" }));
    await waitFor(() => expect(postsSent()).toHaveLength(2));
    expect(shownLink()).toBeUndefined();
    await held.release(linkAnswer("fresh"));
    await waitFor(() => expect(shownLink()).toBe("https://murvel.test/s/fresh"));
  });

  it("revoking deletes the link, tells the caller and closes", async () => {
    fakeBackend.on(SHARE, linkAnswer("abc"));
    fakeBackend.on(REVOKE, { body: { success: true } });
    const onRevoked = vi.fn();
    render(<Harness onRevoked={onRevoked} />);
    await waitFor(() => expect(shownLink()).toBeDefined());
    fireEvent.click(screen.getByRole("button", { name: "Stop Sharing" }));
    expect(screen.getByText(/Are you sure you want to revoke this share link\?/)).toBeVisible();
    fireEvent.click(screen.getByRole("button", { name: "Confirm" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).not.toBeInTheDocument());
    expect(fakeBackend.count(REVOKE)).toBe(1);
    expect(onRevoked).toHaveBeenCalledTimes(1);
    expect(toasts.success).toHaveBeenCalledWith("Share link revoked");
  });

  it("a failed status still makes the link, and a failed revoke keeps the dialog open", async () => {
    fakeBackend.on(STATUS, { status: 500 });
    fakeBackend.on(SHARE, linkAnswer("abc"));
    fakeBackend.on(REVOKE, { status: 500 });
    const onRevoked = vi.fn();
    render(<Harness onRevoked={onRevoked} />);
    await waitFor(() => expect(shownLink()).toBe("https://murvel.test/s/abc"));
    fireEvent.click(screen.getByRole("button", { name: "Stop Sharing" }));
    fireEvent.click(screen.getByRole("button", { name: "Confirm" }));
    await waitFor(() =>
      expect(toasts.error.mock.calls).toEqual([
        ["Failed to fetch share status"],
        ["Failed to revoke share link"],
      ]),
    );
    expect(screen.getByRole("dialog")).toBeInTheDocument();
    expect(onRevoked).not.toHaveBeenCalled();
  });
});
