import { act, configure, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { fakeBackend } from "../../../../testing/fake-backend";
import { useRecordingChat } from "../../../recording-chat";
import { useChatDock } from "../../hooks/useChatDock";
import { ChatFullPanel, RecordingChatDock } from "./RecordingChatDock";

configure({ asyncUtilTimeout: 5_000 });
vi.mock("../../../../shared/api/requester", async () => ({
  networkRequester: (await import("../../../../testing/fake-backend")).fakeBackend.requester,
}));

interface Held {
  message: string;
  signal?: AbortSignal;
  callbacks: { onChunk(t: string): void; onCompleted(r: { messageId: string | null }): void };
}
const streams: Held[] = [];
vi.mock("../../../recording-chat/api/stream-recording-chat", () => ({
  streamRecordingChatMessage: (args: Held) =>
    new Promise<void>((resolve) => {
      streams.push(args);
      args.signal?.addEventListener("abort", () => resolve());
    }),
}));

const rewrite = {
  onRewriteGenerating: vi.fn(),
  onRewriteComplete: vi.fn(),
  onRewriteEnded: vi.fn(),
};

function Page({ recordingId }: { recordingId: string }) {
  const chat = useRecordingChat({ recordingId });
  const dock = useChatDock();
  const props = {
    recordingId,
    recordingTitle: "Weekly sync",
    chat,
    dock,
    summaryMarkdown: "# Notes",
    isRecordingProcessing: false,
    isTranscriptionUnavailable: false,
    rewrite,
    isRewriteRunning: false,
    onOpenSummaryHistory: vi.fn(),
  };
  return (
    <>
      {dock.placement === "fullscreen" && <ChatFullPanel {...props} fullscreen />}
      <RecordingChatDock {...props} />
    </>
  );
}

const sessionGets = () =>
  fakeBackend.requests.filter((r) => /^\/api\/v1\/chat\/session\/[^/]+$/.test(r.path)).length;

beforeEach(() => {
  fakeBackend.reset();
  streams.length = 0;
  for (const id of ["rec-1", "rec-2"]) {
    fakeBackend.on(`GET /api/v1/chat/session/${id}`, { body: { session: { id: `s-${id}` } } });
    fakeBackend.on(`GET /api/v1/chat/session/s-${id}/messages`, { body: { messages: [] } });
    fakeBackend.on(`GET /api/v1/chat/suggestions/${id}`, { body: { suggestions: [] } });
  }
});

describe("one conversation across the dock's placements", () => {
  it("keeps a question and its streaming answer from the overlay into full screen", async () => {
    const view = render(<Page recordingId="rec-1" />);
    await waitFor(() => expect(sessionGets()).toBe(1));
    // Focusing the bar with text opens the overlay with that text waiting in its input.
    const bar = screen.getByTestId("chat-dock-bar");
    fireEvent.change(within(bar).getByRole("textbox", { name: "Message input" }), {
      target: { value: "What was decided?" },
    });
    fireEvent.focus(within(bar).getByRole("textbox", { name: "Message input" }));
    const overlay = await screen.findByTestId("chat-overlay");
    const input = within(overlay).getByRole("textbox", { name: "Message input" });
    await waitFor(() => expect((input as HTMLTextAreaElement).value).toBe("What was decided?"));
    await waitFor(() =>
      expect(
        within(overlay).getByRole("button", { name: "Send message" }).getAttribute("aria-disabled"),
      ).toBe("false"),
    );
    fireEvent.keyDown(input, { key: "Enter" });
    expect(streams).toHaveLength(1);
    act(() => streams[0]!.callbacks.onChunk("We agreed"));

    fireEvent.click(within(overlay).getByRole("button", { name: "Expand" }));
    const full = await screen.findByTestId("chat-fullscreen");
    expect(within(full).getByText("What was decided?")).toBeTruthy();
    expect(within(full).getByText("We agreed")).toBeTruthy();
    expect(streams[0]!.signal?.aborted).toBe(false);
    act(() => streams[0]!.callbacks.onChunk(" on Friday."));
    act(() => streams[0]!.callbacks.onCompleted({ messageId: "m1" }));
    fireEvent.click(within(full).getByRole("button", { name: "Exit fullscreen" }));
    expect(
      within(await screen.findByTestId("chat-overlay")).getByText("We agreed on Friday."),
    ).toBeTruthy();
    expect(sessionGets()).toBe(1);

    view.rerender(<Page recordingId="rec-2" />);
    await waitFor(() => expect(sessionGets()).toBe(2));
  });

  it("offers the presets only with the rewrite switch on, and a preset starts the rewrite", async () => {
    render(<Page recordingId="rec-1" />);
    await waitFor(() => expect(sessionGets()).toBe(1));
    expect(screen.queryByRole("group", { name: "Rewrite presets" })).toBeNull();
    fireEvent.click(screen.getByRole("switch", { name: "Summary Rewrite" }));
    await waitFor(() => expect(screen.getByRole("button", { name: "Send message" })).toBeTruthy());
    fireEvent.click(screen.getByRole("button", { name: "Detailed" }));
    await waitFor(() => expect(streams).toHaveLength(1));
    expect(rewrite.onRewriteGenerating).toHaveBeenCalledWith(
      "Rewrite my notes into detailed notes",
    );
    expect(streams[0]!.message).toMatch(/^Here is my current summary:\n\n# Notes/);
    expect(screen.queryByTestId("chat-overlay")).toBeNull();
  });
});
