import { act, renderHook, waitFor } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { withQueryClient } from "../../../testing/query-client";
import { FOREIGN_CALLBACK_TEXT, useIntegrationConnections } from "./useIntegrationConnections";

// The shell's two deep-link events, delivered by the test; the backend and toasts are fakes.
const shell = vi.hoisted(() => ({
  handlers: [] as Array<(url: string) => void>,
  opened: [] as string[],
}));
vi.mock("@shell", () => ({
  isDesktopShell: () => true,
  onOpenUrl: async (handler: (urls: string[]) => void) => {
    shell.handlers.push((url) => handler([url]));
    return () => undefined;
  },
  listen: async (_event: string, handler: (event: { payload: string }) => void) => {
    shell.handlers.push((url) => handler({ payload: url }));
    return () => undefined;
  },
}));
vi.mock("../../../shared/lib/open-external-url", () => ({
  openExternalUrl: async (url: string) => void shell.opened.push(url),
}));
const toasts = vi.hoisted(() => ({ success: vi.fn(), error: vi.fn(), warning: vi.fn() }));
vi.mock("../../../shared/lib/toasts", () => ({
  toastSuccess: toasts.success,
  toastError: toasts.error,
  toastWarning: toasts.warning,
}));
const backend = vi.hoisted(() => ({
  status: vi.fn(),
  oauthState: vi.fn(),
  exchangeCode: vi.fn(),
  disconnect: vi.fn(),
}));
vi.mock("../api/integrations-service", () => ({ integrationsService: backend }));

const deliverEverywhere = (url: string) =>
  act(() => shell.handlers.forEach((deliver) => deliver(url)));

describe("useIntegrationConnections callbacks", () => {
  beforeEach(() => {
    shell.handlers = [];
    shell.opened = [];
    [...Object.values(toasts), ...Object.values(backend)].forEach((fn) => fn.mockReset());
    backend.status.mockResolvedValue({ connected: false, accounts: [] });
    backend.exchangeCode.mockResolvedValue(undefined);
    backend.oauthState
      .mockResolvedValueOnce({ state: "first", client_id: "c" })
      .mockResolvedValueOnce({ state: "second", client_id: "c", redirect_uri: "https://r.io/cb" });
  });

  async function started() {
    const hook = renderHook(() => useIntegrationConnections(), { wrapper: withQueryClient() });
    await waitFor(() => expect(shell.handlers).toHaveLength(2));
    await act(() => hook.result.current.connect("todoist"));
    await act(() => hook.result.current.connect("todoist"));
    expect(shell.opened[1]).toContain("state=second");
    return hook;
  }

  it("ignores links of other flows and keeps waiting; the flow's own link exchanges once", async () => {
    const hook = await started();
    for (const url of [
      "murvel://integration-callback?code=x&state=forged",
      "murvel://integration-callback?code=x",
      "murvel://integration-callback?code=x&state=first",
    ]) {
      await deliverEverywhere(url);
    }
    expect(backend.exchangeCode).not.toHaveBeenCalled();
    expect(toasts.warning).toHaveBeenCalledWith(FOREIGN_CALLBACK_TEXT);
    expect(hook.result.current.connecting).toBe("todoist");

    // Both events carry the same link: the second finds the flow already taken.
    await deliverEverywhere("murvel://integration-callback?code=real&state=second");
    await waitFor(() =>
      expect(toasts.success).toHaveBeenCalledWith("Todoist connected successfully"),
    );
    expect(backend.exchangeCode).toHaveBeenCalledTimes(1);
    expect(backend.exchangeCode).toHaveBeenCalledWith("todoist", {
      code: "real",
      state: "second",
      redirect_uri: "https://r.io/cb",
    });
    expect(hook.result.current.connecting).toBeNull();
  });

  it("ends the flow on its own link without a code, and then ignores everything", async () => {
    await started();
    await deliverEverywhere("murvel://integration-callback?state=second");
    expect(toasts.error).toHaveBeenCalledWith("OAuth callback missing authorization code");
    expect(toasts.error).toHaveBeenCalledTimes(1);
    await deliverEverywhere("murvel://integration-callback?code=late&state=second");
    expect(backend.exchangeCode).not.toHaveBeenCalled();
  });
});
