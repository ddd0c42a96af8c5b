import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { MemoryRouter } from "react-router";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { WebhooksPage } from "./WebhooksPage";

const LONG_URL = `https://hooks.example.com/${"x".repeat(35)}`; // 61 characters
const backend = vi.hoisted(() => ({ calls: [] as string[], hooks: [] as unknown[] }));
vi.mock("../../../shared/api/requester", async () => {
  const { NetworkRequester } = await import("../../../shared/api/network-requester");
  return {
    networkRequester: new NetworkRequester({
      baseUrl: "https://api.murvel.test",
      identity: { hasUser: () => false, getIdToken: async () => "" },
      track: () => undefined,
      transport: async (url, init) => {
        backend.calls.push(`${init.method} ${new URL(url).pathname}`);
        if (init.method === "POST") {
          const body = JSON.parse(String(init.body)) as { webhookUrl: string };
          const hook = { id: "w2", webhook_url: body.webhookUrl, is_enabled: true };
          backend.hooks.push(hook);
          return new Response(
            JSON.stringify({ integration: hook, warning: "Endpoint answered 404" }),
          );
        }
        return new Response(JSON.stringify({ integrations: backend.hooks }));
      },
    }),
  };
});

function renderPage() {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  render(
    <QueryClientProvider client={client}>
      <MemoryRouter>
        <WebhooksPage />
      </MemoryRouter>
    </QueryClientProvider>,
  );
}

const addWebhook = (text: string) => {
  fireEvent.click(screen.getByRole("button", { name: "Add Webhook" }));
  const dialog = screen.getByRole("dialog", { name: "Add Webhook" });
  fireEvent.change(within(dialog).getByPlaceholderText("https://..."), { target: { value: text } });
  fireEvent.click(within(dialog).getByRole("button", { name: "Add Webhook" }));
  return dialog;
};

beforeEach(() => {
  backend.calls = [];
  backend.hooks = [{ id: "w1", webhook_url: LONG_URL, is_enabled: true, last_error: "Timed out" }];
});

describe("WebhooksPage", () => {
  it.each(["http://hooks.example.com", "javascript:alert(1)", "https://"])(
    "refuses %s inline and sends nothing",
    async (text) => {
      renderPage();
      await screen.findByText(LONG_URL, { exact: false });
      const dialog = addWebhook(text);
      expect(within(dialog).getByRole("alert")).toHaveTextContent("Webhook URL must use https://");
      expect(backend.calls.filter((call) => call.startsWith("POST"))).toEqual([]);
    },
  );

  it("adds an https webhook, shows the backend's warning, and lists it", async () => {
    const alert = vi.spyOn(window, "alert").mockImplementation(() => undefined);
    renderPage();
    await screen.findByText("Timed out");
    addWebhook(" https://ok.example.com/hook ");
    await waitFor(() => expect(alert).toHaveBeenCalledWith("Endpoint answered 404"));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(await screen.findByText("https://ok.example.com/hook")).toBeInTheDocument();
  });

  it("shows a long address cut to 60 characters in the delete dialog", async () => {
    renderPage();
    await screen.findByText("Timed out");
    fireEvent.click(screen.getByRole("button", { name: "Delete webhook" }));
    expect(screen.getByRole("alertdialog", { name: "Delete Webhook" })).toHaveTextContent(
      `${LONG_URL.slice(0, 60)}...`,
    );
  });
});
