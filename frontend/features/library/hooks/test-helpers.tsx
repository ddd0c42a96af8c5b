import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act } from "@testing-library/react";
import type { ReactNode } from "react";
import type { Recording, RecordingPage } from "../../../shared/types/recording";

// A requester whose list requests wait until a test answers them, shared by the list hooks'
// tests: vi.mock("…/shared/api/requester", async () => (await import("./test-helpers")).heldRequesterModule);
export const net = {
  calls: [] as {
    path: string;
    query: Record<string, unknown>;
    resolve(page: unknown): void;
    reject(e: unknown): void;
  }[],
};

export const heldRequesterModule = {
  networkRequester: {
    get: (path: string, options: { query: Record<string, unknown> }) =>
      new Promise((resolve, reject) =>
        net.calls.push({
          path,
          query: options.query,
          resolve: (page) => resolve({ data: page }),
          reject,
        }),
      ),
  },
};

/** Answers the newest held request with `page`. */
export const answer = async (page: RecordingPage) =>
  act(async () => net.calls.at(-1)!.resolve(page));

export const rows = (prefix: string, n: number): Recording[] =>
  Array.from({ length: n }, (_, i) => ({
    id: `${prefix}${i}`,
    hasSummarization: false,
    recordingAt: new Date(Date.UTC(2025, 0, 1) - i * 60_000).toISOString(),
  }));

export function wrapper() {
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  return ({ children }: { children: ReactNode }) => (
    <QueryClientProvider client={client}>{children}</QueryClientProvider>
  );
}
