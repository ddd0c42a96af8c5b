import { act, fireEvent, render, renderHook, screen, waitFor } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { ActionTypeIcon } from "../components/ActionTypeIcon";
import { useAppDefaults } from "./useAppDefaults";

const requests = vi.hoisted(() => ({
  answers: [] as { resolve: (v: unknown) => void; reject: (e: unknown) => void }[],
}));
vi.mock("../api/get-app-defaults", () => ({
  getAppDefaults: () =>
    new Promise((resolve, reject) => requests.answers.push({ resolve, reject })),
}));

describe("useAppDefaults", () => {
  it("asks once per user and drops an answer for a previous user", async () => {
    requests.answers = [];
    const { result, rerender } = renderHook(({ uid }) => useAppDefaults(uid), {
      initialProps: { uid: "u1" as string | null },
    });
    expect(result.current).toEqual({});
    rerender({ uid: "u2" });
    expect(requests.answers).toHaveLength(2);
    await act(async () => requests.answers[0]!.resolve({ email: "gmail" }));
    expect(result.current).toEqual({});
    await act(async () => requests.answers[1]!.resolve({ reminder: "todoist" }));
    expect(result.current).toEqual({ reminder: "todoist" });
    rerender({ uid: "u2" });
    expect(requests.answers).toHaveLength(2);
    rerender({ uid: null });
    expect(result.current).toEqual({});
  });

  it("answers the empty map on failure", async () => {
    requests.answers = [];
    const { result } = renderHook(() => useAppDefaults("u1"));
    await act(async () => requests.answers[0]!.reject(new Error("offline")));
    await waitFor(() => expect(result.current).toEqual({}));
  });
});

describe("ActionTypeIcon", () => {
  it("uses the provider's icon and falls back once to the category's", () => {
    render(
      <ActionTypeIcon
        actionType="create_reminder"
        defaultProviderByCategory={{ reminder: "todoist" }}
      />,
    );
    const img = screen.getByAltText("reminder icon");
    expect(img).toHaveAttribute("src", "/action-icons/providers/todoist.svg");
    expect(img).toHaveAttribute("width", "48");
    fireEvent.error(img);
    expect(img).toHaveAttribute("src", "/action-icons/reminder_default.svg");
  });

  it("shows the category icon for a provider without a badge of ours", () => {
    render(
      <ActionTypeIcon
        actionType="send_message"
        defaultProviderByCategory={{ message: "imessage" }}
        size={32}
      />,
    );
    expect(screen.getByAltText("message icon")).toHaveAttribute("src", "/action-icons/message.svg");
  });
});
