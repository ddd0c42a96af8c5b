import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, renderHook, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { apiKeysQueryKeys } from "../api/developer-service";
import { useApiKeys, useWebhooks } from "./useDeveloperSettings";

const SECRET = "mk_live_0123456789abcdef";
const backend = vi.hoisted(() => ({
  calls: [] as string[],
  failing: new Set<string>(),
  replies: {} as Record<string, unknown>,
}));
vi.mock("../../../shared/api/requester", async () => {
  const { NetworkRequester } = await import("../../../shared/api/network-requester");
  return {
    networkRequester: new NetworkRequester({
      baseUrl: "https://api.murvel.test",
      identity: { hasUser: () => false, getIdToken: async () => "" },
      track: () => undefined,
      transport: async (url, init) => {
        const { pathname, search } = new URL(url);
        const route = `${init.method} ${pathname}`;
        backend.calls.push(`${route}${search}`);
        if (backend.failing.has(route)) return new Response("{}", { status: 500 });
        return new Response(JSON.stringify(backend.replies[route] ?? {}), { status: 200 });
      },
    }),
  };
});

const KEYS = "/api/v1/integrations/api-keys";
const HOOKS = "/api/v1/integrations/webhooks";

function setup() {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  const wrapper = ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={client}>{children}</QueryClientProvider>
  );
  return { client, wrapper };
}

beforeEach(() => {
  backend.calls = [];
  backend.failing.clear();
  backend.replies = {
    [`GET ${KEYS}`]: {
      data: [
        {
          id: "k1",
          name: "CI",
          key_prefix: "mk_live",
          created_at: "2025-03-04",
          last_used_at: null,
        },
      ],
    },
    [`POST ${KEYS}`]: { data: { id: "k2", name: "New", key_prefix: "mk_live", key: SECRET } },
    [`GET ${HOOKS}`]: {
      integrations: [{ id: "w1", webhook_url: "https://a.example", is_enabled: true }],
    },
    [`POST ${HOOKS}`]: {
      integration: { id: "w2", webhook_url: "https://b.example", is_enabled: true },
      warning: "Slow endpoint",
    },
  };
  vi.spyOn(console, "error").mockImplementation(() => undefined);
});

describe("useApiKeys", () => {
  it("reads keys in camel case and, once forgotten, holds the created key nowhere in the cache", async () => {
    const { client, wrapper } = setup();
    const { result } = renderHook(() => useApiKeys(), { wrapper });
    await waitFor(() => expect(result.current.apiKeys).toHaveLength(1));
    expect(result.current.apiKeys[0]).toMatchObject({
      keyPrefix: "mk_live",
      createdAt: "2025-03-04",
    });
    let created: unknown;
    await act(async () => {
      created = await result.current.createApiKey({ name: "New" });
    });
    expect(created).toMatchObject({ key: SECRET });
    expect(backend.calls).toContain(`POST ${KEYS}`);
    act(() => result.current.forgetCreatedKey());
    await waitFor(() =>
      expect(
        JSON.stringify(
          client
            .getMutationCache()
            .getAll()
            .map((m) => m.state),
        ),
      ).not.toContain(SECRET),
    );
    expect(
      JSON.stringify(
        client
          .getQueryCache()
          .getAll()
          .map((q) => q.state.data),
      ),
    ).not.toContain(SECRET);
  });

  it("a failed revocation puts the key back", async () => {
    backend.failing.add(`DELETE ${KEYS}/k1`);
    const { client, wrapper } = setup();
    const { result } = renderHook(() => useApiKeys(), { wrapper });
    await waitFor(() => expect(result.current.apiKeys).toHaveLength(1));
    await act(() => expect(result.current.revokeApiKey("k1")).rejects.toThrow());
    expect(client.getQueryData(apiKeysQueryKeys.list(false))).toHaveLength(1);
  });
});

describe("useWebhooks", () => {
  it.each(["http://hooks.example.com", "javascript:alert(1)", "https://"])(
    "refuses %s before sending anything",
    async (webhookUrl) => {
      const { wrapper } = setup();
      const { result } = renderHook(() => useWebhooks(), { wrapper });
      await waitFor(() => expect(result.current.webhooks).toHaveLength(1));
      await act(() =>
        expect(result.current.createWebhook({ webhookUrl, isEnabled: true })).rejects.toThrow(
          "Webhook URL must use https://",
        ),
      );
      expect(backend.calls.filter((call) => call.startsWith("POST"))).toEqual([]);
    },
  );

  it("creates an https webhook and passes the backend's warning on", async () => {
    const { wrapper } = setup();
    const { result } = renderHook(() => useWebhooks(), { wrapper });
    await waitFor(() =>
      expect(result.current.webhooks[0]).toMatchObject({
        webhookUrl: "https://a.example",
        isEnabled: true,
      }),
    );
    let answer: unknown;
    await act(async () => {
      answer = await result.current.createWebhook({
        webhookUrl: "https://b.example",
        isEnabled: true,
      });
    });
    expect(answer).toEqual({
      webhook: { id: "w2", webhookUrl: "https://b.example", isEnabled: true },
      warning: "Slow endpoint",
    });
  });
});
