// A scripted label server and toasts, shared by the label components' tests:
//   vi.mock("…/shared/api/requester", async () => (await import("./test-helpers")).labelRequesterModule);

export const server = {
  tags: [] as { id: string; name: string; color?: string }[],
  calls: [] as string[],
  refuse: new Set<string>(),
};
export const toasts = { error: [] as string[], success: [] as string[] };

export const toastsModule = {
  toastError: (m: string) => toasts.error.push(m),
  toastSuccess: (m: string) => toasts.success.push(m),
};

const answer = (method: string) => async (path: string, options?: { body?: unknown }) => {
  const line = `${method} ${path}${options?.body ? ` ${JSON.stringify(options.body)}` : ""}`;
  server.calls.push(line);
  await new Promise((done) => setTimeout(done, 5));
  if ([...server.refuse].some((prefix) => line.startsWith(prefix))) throw new Error("refused");
  if (method === "GET") return { data: { tags: server.tags } };
  if (method === "POST" && path === "/api/v1/tags") {
    const { name } = options!.body as { name: string };
    return { data: { tag: { id: `new-${name}`, name } } };
  }
  return { data: {} };
};

export const labelRequesterModule = {
  networkRequester: {
    get: answer("GET"),
    post: answer("POST"),
    delete: answer("DELETE"),
    patch: answer("PATCH"),
  },
};

export const work = { id: "t1", name: "work", color: "#112233" };
export const home = { id: "t2", name: "Home" };

/** The server holds work and Home, refuses nothing, and nothing was called or said. */
export function resetLabelServer(): void {
  server.tags = [work, home];
  server.calls = [];
  server.refuse.clear();
  toasts.error = [];
  toasts.success = [];
}
