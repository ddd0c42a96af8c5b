// A fresh server-state cache per mounted tree, so no answer leaks from one test into the next.
import { notifyManager, QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { useState, type ComponentType, type ReactNode } from "react";

// Answers reach components in the same turn, not a timer later: tests that hold fake timers
// or settle with one `act` see them.
notifyManager.setScheduler(queueMicrotask);

export function createTestQueryClient(): QueryClient {
  return new QueryClient({ defaultOptions: { queries: { retry: false } } });
}

/** A wrapper for render and renderHook; each call has a cache of its own. */
export function withQueryClient(client = createTestQueryClient()) {
  return function QueryTestProvider({ children }: { children: ReactNode }) {
    return <QueryClientProvider client={client}>{children}</QueryClientProvider>;
  };
}

/** `Component` inside a cache of its own, created when it mounts. */
export function withQueryCache<P extends object>(Component: ComponentType<P>) {
  return function WithQueryCache(props: P) {
    const [client] = useState(createTestQueryClient);
    return (
      <QueryClientProvider client={client}>
        <Component {...props} />
      </QueryClientProvider>
    );
  };
}
