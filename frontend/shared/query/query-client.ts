import { QueryClient } from "@tanstack/react-query";

/** The one server-state cache. Data counts as fresh for 5 minutes; focus alone refetches nothing. */
export const queryClient = new QueryClient({
  defaultOptions: {
    queries: { staleTime: 5 * 60 * 1000, refetchOnWindowFocus: false },
  },
});
