// The tests' handle on the library: seed it, and read it back.
import { sendJson } from "../http.mjs";
import { libraryOf, listItem, seedLibrary } from "../library-state.mjs";

export default function libraryControlRoutes(state) {
  return [
    {
      // Body: {"count": 300, "days": 30, "tags": 5, "members": 3, "events": 0, "seed": 7}.
      method: "POST",
      path: "/__library",
      handle({ response, body }) {
        const count = Number(body?.count ?? 300);
        if (!Number.isInteger(count) || count < 0 || count > 100_000) {
          return sendJson(response, 400, { error: "count must be a whole number up to 100000" });
        }
        sendJson(response, 200, seedLibrary(state, { ...body, count }));
      },
    },
    {
      method: "GET",
      path: "/__library",
      handle({ response }) {
        const library = libraryOf(state);
        sendJson(response, 200, {
          recordings: library.recordings.map((r) => listItem(library, r, { withRecorder: true })),
          tags: [...library.tags.values()],
          members: library.members,
        });
      },
    },
  ];
}
