// The signed-in account's own routes: its profile and accepting invitations.
import { sendJson } from "../http.mjs";
import { accountOfIdToken } from "../state.mjs";

function signedIn(state, request, response) {
  const header = request.headers.authorization ?? "";
  const account = header.startsWith("Bearer ") ? accountOfIdToken(state, header.slice(7)) : null;
  if (!account) sendJson(response, 401, { error: "Unauthorized" });
  return account;
}

export default function accountRoutes(state) {
  return [
    {
      method: "GET",
      path: "/api/v1/users/current/profile",
      handle({ request, response }) {
        const account = signedIn(state, request, response);
        if (account) {
          // Named apart from the identity account, so a page shows which of the two it read.
          const displayName =
            account.displayName.charAt(0).toUpperCase() + account.displayName.slice(1);
          sendJson(response, 200, { displayName, email: account.email, role: "member" });
        }
      },
    },
    {
      method: "POST",
      path: "/api/v1/organization/invites/accept",
      handle({ request, response, body }) {
        if (!signedIn(state, request, response)) return;
        if (typeof body?.token !== "string" || body.token === "") {
          return sendJson(response, 400, { error: "Missing invitation token" });
        }
        sendJson(response, 200, { success: true });
      },
    },
  ];
}
