// The backend's labels ("tags"): the list, create, rename, delete, and assigning them to
// recordings. State lives in the library, so the list routes show what was assigned.
import { sendJson } from "../http.mjs";
import { libraryOf } from "../library-state.mjs";
import { accountOfIdToken } from "../state.mjs";

function signedIn(state, request, response) {
  const header = request.headers.authorization ?? "";
  const account = header.startsWith("Bearer ") ? accountOfIdToken(state, header.slice(7)) : null;
  if (!account) sendJson(response, 401, { error: "Unauthorized" });
  return account;
}

const segments = (url) => url.pathname.split("/").slice(4).map(decodeURIComponent);
const nameTaken = (library, name, exceptId) =>
  [...library.tags.values()].some(
    (tag) => tag.id !== exceptId && tag.name.toLowerCase() === name.toLowerCase(),
  );

export default function tagRoutes(state) {
  const guard = (handler) => (context) => {
    if (signedIn(state, context.request, context.response)) handler(context, libraryOf(state));
  };
  return [
    {
      method: "GET",
      path: "/api/v1/tags",
      handle: guard(({ response }, library) =>
        sendJson(response, 200, { tags: [...library.tags.values()] }),
      ),
    },
    {
      method: "POST",
      path: "/api/v1/tags",
      handle: guard(({ response, body }, library) => {
        const name = typeof body?.name === "string" ? body.name.trim() : "";
        if (name === "") return sendJson(response, 400, { error: "name is required" });
        if (nameTaken(library, name))
          return sendJson(response, 409, { error: "Tag already exists" });
        const id = `tag-${library.nextTag++}`;
        const tag = { id, name, color: typeof body.color === "string" ? body.color : "#6b7280" };
        library.tags.set(id, tag);
        sendJson(response, 201, { tag });
      }),
    },
    {
      method: "PATCH",
      path: /^\/api\/v1\/tags\/[^/]+$/,
      handle: guard(({ response, body, url }, library) => {
        const tag = library.tags.get(segments(url)[0]);
        if (!tag) return sendJson(response, 404, { error: "Tag not found" });
        if (typeof body?.name === "string") {
          if (nameTaken(library, body.name, tag.id))
            return sendJson(response, 409, { error: "Tag already exists" });
          tag.name = body.name;
        }
        if (typeof body?.color === "string") tag.color = body.color;
        sendJson(response, 200, { tagId: tag.id, tagName: tag.name, color: tag.color });
      }),
    },
    {
      method: "DELETE",
      path: /^\/api\/v1\/tags\/[^/]+$/,
      handle: guard(({ response, url }, library) => {
        const [id] = segments(url);
        if (!library.tags.delete(id)) return sendJson(response, 404, { error: "Tag not found" });
        for (const recording of library.recordings)
          recording.tagIds = recording.tagIds.filter((t) => t !== id);
        sendJson(response, 200, { success: true });
      }),
    },
    {
      method: "POST",
      path: /^\/api\/v1\/tags\/recordings\/[^/]+$/,
      handle: guard(({ response, body, url }, library) => {
        const recording = library.recordings.find((r) => r.id === segments(url)[1]);
        if (!recording) return sendJson(response, 404, { error: "Recording not found" });
        const ids = Array.isArray(body?.tagIds) ? body.tagIds : [];
        if (ids.some((id) => !library.tags.has(id)))
          return sendJson(response, 404, { error: "Tag not found" });
        const added = ids.filter((id) => !recording.tagIds.includes(id));
        recording.tagIds.push(...added);
        sendJson(response, 200, { addedTags: added.map((id) => library.tags.get(id)) });
      }),
    },
    {
      method: "DELETE",
      path: /^\/api\/v1\/tags\/recordings\/[^/]+\/[^/]+$/,
      handle: guard(({ response, url }, library) => {
        const [, recordingId, tagId] = segments(url);
        const recording = library.recordings.find((r) => r.id === recordingId);
        if (!recording) return sendJson(response, 404, { error: "Recording not found" });
        recording.tagIds = recording.tagIds.filter((id) => id !== tagId);
        sendJson(response, 200, { success: true });
      }),
    },
  ];
}
