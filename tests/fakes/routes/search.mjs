// The backend's recordings search: a case-blind substring of title or summary stands in for
// the hybrid semantic search.
import { sendJson } from "../http.mjs";
import { libraryOf, listItem } from "../library-state.mjs";
import { accountOfIdToken } from "../state.mjs";

export default function searchRoutes(state) {
  return [
    {
      method: "GET",
      path: "/api/v1/search",
      handle({ request, response, url }) {
        const header = request.headers.authorization ?? "";
        if (!header.startsWith("Bearer ") || !accountOfIdToken(state, header.slice(7))) {
          return sendJson(response, 401, { error: "Unauthorized" });
        }
        const library = libraryOf(state);
        const query = (url.searchParams.get("q") ?? "").trim().toLowerCase();
        const limit = Math.max(1, Number(url.searchParams.get("limit") ?? 100) || 100);
        const found = query
          ? library.recordings.filter(
              (r) =>
                r.title.toLowerCase().includes(query) ||
                String(r.summarization?.summary ?? "")
                  .toLowerCase()
                  .includes(query),
            )
          : [];
        sendJson(response, 200, {
          data: {
            recordings: found.slice(0, limit).map((r) => listItem(library, r)),
            total: found.length,
          },
        });
      },
    },
  ];
}
