import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { render, screen } from "@testing-library/react";
import { MemoryRouter, Route, Routes } from "react-router";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { fakeBackend } from "../../../testing/fake-backend";
import { chatHistoryKey, writeChatHistory } from "../../recording-chat";
import { SharedRecordingByCodePage, SharedRecordingByTokenPage } from "./SharedRecordingPages";

vi.mock("../../../shared/api/requester", async () => ({
  networkRequester: (await import("../../../testing/fake-backend")).fakeBackend.requester,
}));

const LOAD = { timeout: 5_000 };

function show(path: string) {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  return render(
    <QueryClientProvider client={client}>
      <MemoryRouter initialEntries={[path]}>
        <Routes>
          <Route path="/app/share/:code" element={<SharedRecordingByCodePage />} />
          <Route path="/app/share/" element={<SharedRecordingByCodePage />} />
          <Route path="/shared/recording" element={<SharedRecordingByTokenPage />} />
          <Route path="/elsewhere" element={<p>Elsewhere</p>} />
        </Routes>
      </MemoryRouter>
    </QueryClientProvider>,
  );
}

const shared = {
  recording: {
    id: "rec-1",
    title: "Budget review",
    description: "Q3 numbers",
    createdAt: "2026-03-01T10:00:00Z",
    duration: 600,
    speakers: { SPEAKER_00: { speakerProfile: { name: "Ana" } } },
  },
  owner: { displayName: "zoe", profileImageUrl: "javascript:alert(1)" },
  transcription: {
    processingStatus: "completed",
    transcription: { segments: [{ text: "Hello", speaker: "SPEAKER_00" }] },
  },
  summarization: { id: "s1", processingStatus: "completed", summary: "The **plan** holds." },
};

const requested = () =>
  fakeBackend.requests.map((r) => `${r.path}${r.query.size ? `?${r.query}` : ""}`);

beforeEach(() => {
  fakeBackend.reset();
  localStorage.clear();
  document.head.innerHTML = "";
  vi.spyOn(console, "error").mockImplementation(() => undefined);
});

describe("the shared recording pages", () => {
  it.each([
    [
      401,
      { error: "Share revoked" },
      "Invalid Share Link",
      "This share link is invalid or has been revoked.",
    ],
    [
      404,
      {},
      "Recording Not Found",
      "This recording may have been deleted or the share link may be invalid.",
    ],
    [410, {}, "Share Link Expired", "This share link has expired and is no longer valid."],
    [500, { error: "Database down" }, "Error Loading Recording", "Database down"],
    [503, undefined, "Error Loading Recording", "GET /api/v1/share/s/abc failed with status 503"],
  ])("a %i answer shows its screen", async (status, body, title, text) => {
    fakeBackend.on("GET /api/v1/share/s/abc", { status, body });
    show("/app/share/abc");
    expect(await screen.findByRole("heading", { name: title }, LOAD)).toBeInTheDocument();
    expect(screen.getByText(text)).toBeInTheDocument();
    // The reader is signed in, but the link is read without the token: a 401 is not repeated.
    expect(requested()).toEqual(["/api/v1/share/s/abc"]);
  });

  it.each([
    ["/app/share/", "No share code provided"],
    ["/shared/recording", "No share token provided"],
    ["/shared/recording?token=", "No share token provided"],
  ])("%s asks nothing and says what is missing", async (path, text) => {
    show(path);
    expect(await screen.findByText(text, {}, LOAD)).toBeInTheDocument();
    expect(fakeBackend.requests).toEqual([]);
  });

  it.each([
    ["/app/share/a%2Fb%3Fc%23d", "/api/v1/share/s/a%2Fb%3Fc%23d"],
    ["/shared/recording?token=t%2F1%26x%3D2", "/api/v1/share/shared/recording?token=t%2F1%26x%3D2"],
  ])("%s makes one request with the link encoded", async (path, request) => {
    fakeBackend.on(`GET ${request.split("?")[0]}`, { body: shared });
    show(path);
    expect(await screen.findByRole("heading", { name: "Budget review" }, LOAD)).toBeVisible();
    expect(requested()).toEqual([request]);
  });

  it("shows the owner's content as text and a refused picture as the initial", async () => {
    fakeBackend.on("GET /api/v1/share/s/abc", { body: shared });
    show("/app/share/abc");
    expect(await screen.findByText("Q3 numbers", {}, LOAD)).toBeVisible();
    expect(screen.getByText("10 min")).toBeVisible();
    expect(screen.getByTestId("owner-initial")).toHaveTextContent("Z");
    expect(screen.queryByTestId("owner-picture")).toBeNull();
    expect(screen.getByText("plan").tagName).toBe("STRONG");
    expect(screen.getAllByRole("tab").map((t) => t.textContent)).toEqual([
      "Summary",
      "Actions",
      "Mind Map",
      "Transcript",
    ]);
  });

  it("keeps search engines away while shown and puts the earlier tags back after", async () => {
    document.head.innerHTML = `<meta name="robots" content="index, follow"><meta name="googlebot">`;
    fakeBackend.on("GET /api/v1/share/s/abc", { status: 404 });
    const { unmount } = show("/app/share/abc");
    const tags = () =>
      [...document.head.querySelectorAll("meta")].map((m) => [m.name, m.getAttribute("content")]);
    expect(tags()).toEqual([
      ["robots", "noindex, nofollow"],
      ["googlebot", "noindex, nofollow"],
    ]);
    unmount();
    expect(tags()).toEqual([
      ["robots", "index, follow"],
      ["googlebot", null],
    ]);

    document.head.innerHTML = "";
    show("/app/share/abc").unmount();
    expect(tags()).toEqual([]);
  });

  it.each([401, 404, 410])(
    "a %i removes the stored chats of that link and keeps the others",
    async (status) => {
      const message = {
        id: "user-1",
        sessionId: "",
        role: "user" as const,
        content: "q",
        createdAt: new Date(),
        updatedAt: new Date(),
      };
      writeChatHistory(chatHistoryKey("abc", "rec-1"), [message]);
      writeChatHistory(chatHistoryKey("other", "rec-1"), [message]);
      fakeBackend.on("GET /api/v1/share/s/abc", { status });
      show("/app/share/abc");
      await screen.findByRole("alert", {}, LOAD);
      expect(Object.keys(localStorage)).toEqual(["murvel_ephemeral_chat_other_rec-1"]);
    },
  );

  it("a server failure keeps the stored chats", async () => {
    writeChatHistory(chatHistoryKey("abc", "rec-1"), [
      {
        id: "user-1",
        sessionId: "",
        role: "user",
        content: "q",
        createdAt: new Date(),
        updatedAt: new Date(),
      },
    ]);
    fakeBackend.on("GET /api/v1/share/s/abc", { status: 500 });
    show("/app/share/abc");
    await screen.findByRole("alert", {}, LOAD);
    expect(Object.keys(localStorage)).toEqual(["murvel_ephemeral_chat_abc_rec-1"]);
  });
});
