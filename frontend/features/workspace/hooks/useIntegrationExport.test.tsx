import { act, renderHook, waitFor } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { fakeBackend, type FakeAnswer } from "../../../testing/fake-backend";
import { withQueryClient } from "../../../testing/query-client";
import { useIntegrationExport } from "./useIntegrationExport";

vi.mock("../../../shared/api/requester", async () => ({
  networkRequester: (await import("../../../testing/fake-backend")).fakeBackend.requester,
}));

/** Answers `route` with each of `answers` in turn, then 200 with an empty body. */
function answerInTurn(route: string, ...answers: FakeAnswer[]) {
  fakeBackend.on(route, () => answers.shift() ?? { body: {} });
}

beforeEach(() => fakeBackend.reset());

describe("useIntegrationExport", () => {
  it("reads a failed status as not connected and answers a failed export", async () => {
    answerInTurn("GET /api/v2/integrations/todoist/status", { status: 503, body: {} });
    answerInTurn("GET /api/v2/integrations/linear/status", { body: { connected: true } });
    answerInTurn("GET /api/v2/integrations/ticktick/status", { body: { connected: "yes" } });
    answerInTurn("GET /api/v2/integrations/clickup/status", { body: { connected: false } });
    answerInTurn("POST /api/v2/integrations/todoist/export", {
      status: 502,
      body: { error: "Todoist is down" },
    });
    const { result } = renderHook(() => useIntegrationExport(), { wrapper: withQueryClient() });
    expect(result.current.todoistConnected).toBe(false);
    await waitFor(() => expect(result.current.linearConnected).toBe(true));
    expect(result.current).toMatchObject({
      todoistConnected: false,
      ticktickConnected: false,
      clickupConnected: false,
    });
    let answer: unknown;
    await act(async () => {
      answer = await result.current.exportToProvider("todoist", ["a", "b"]);
    });
    expect(answer).toEqual({ success: false, message: "Todoist is down" });
    expect(result.current.isExporting).toBe(false);
    await act(async () => {
      answer = await result.current.exportToProvider("todoist", ["a"]);
    });
    expect(answer).toEqual({ success: true });
  });
});
