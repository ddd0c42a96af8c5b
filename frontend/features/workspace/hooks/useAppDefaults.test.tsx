import { act, renderHook, waitFor } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { withQueryClient } from "../../../testing/query-client";
import type * as DefaultsApi from "../api/get-app-defaults";
import { useAppDefaults } from "./useAppDefaults";

const requests = vi.hoisted(() => ({
  answers: [] as { resolve: (v: unknown) => void; reject: (e: unknown) => void }[],
}));
vi.mock("../api/get-app-defaults", async (importOriginal) => {
  const actual = await importOriginal<typeof DefaultsApi>();
  const getAppDefaults = () =>
    new Promise((resolve, reject) => requests.answers.push({ resolve, reject }));
  return {
    getAppDefaults,
    appDefaultsQueryOptions: (uid: string) => ({
      ...actual.appDefaultsQueryOptions(uid),
      queryFn: getAppDefaults,
    }),
  };
});

describe("useAppDefaults", () => {
  it("asks once per user and drops an answer for a previous user", async () => {
    requests.answers = [];
    const { result, rerender } = renderHook(({ uid }) => useAppDefaults(uid), {
      initialProps: { uid: "u1" as string | null },
      wrapper: withQueryClient(),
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
    const { result } = renderHook(() => useAppDefaults("u1"), { wrapper: withQueryClient() });
    await act(async () => requests.answers[0]!.reject(new Error("offline")));
    await waitFor(() => expect(result.current).toEqual({}));
  });
});
