// The backend's organisation of the signed-in account: members and invitations, changed by
// owners and admins only. PUT /__organization {organization, members, invites} gives every
// account that organisation (organization null: none) until /__reset; failures are scripted
// with /__script.
import { randomId } from "../tokens.mjs";
import { sendJson } from "../http.mjs";
import { accountOfIdToken } from "../state.mjs";

const ORG = /^\/api\/v1\/organization\/([^/]+)\/(invites|members)(?:\/([^/]+))?(?:\/(resend))?$/;

function signedIn(state, request, response) {
  const header = request.headers.authorization ?? "";
  const account = header.startsWith("Bearer ") ? accountOfIdToken(state, header.slice(7)) : null;
  if (!account) sendJson(response, 401, { error: "Unauthorized" });
  return account;
}

export default function organizationRoutes(state) {
  /** @type {{ organization: Record<string, any> | null, members: Array<Record<string, any>>, invites: Array<Record<string, any>> }} */
  let current = { organization: null, members: [], invites: [] };
  state.resetHooks.push(() => (current = { organization: null, members: [], invites: [] }));

  /** The matched organisation route, after checking the caller may change it. */
  function managed(request, response, url) {
    if (!signedIn(state, request, response)) return null;
    const [, orgId, kind, id, resend] = (ORG.exec(url.pathname) ?? []).map((part) =>
      part === undefined ? undefined : decodeURIComponent(part),
    );
    if (current.organization?.id !== orgId) {
      sendJson(response, 404, { error: "Organization not found" });
      return null;
    }
    if (!["owner", "admin"].includes(current.organization?.role)) {
      sendJson(response, 403, { error: "Forbidden" });
      return null;
    }
    return { kind, id, resend };
  }

  return [
    {
      method: "PUT",
      path: "/__organization",
      handle({ response, body }) {
        current = {
          organization: body?.organization ?? null,
          members: structuredClone(body?.members ?? []),
          invites: structuredClone(body?.invites ?? []),
        };
        sendJson(response, 200, {});
      },
    },
    {
      method: "GET",
      path: "/api/v1/organization/current",
      handle({ request, response }) {
        if (signedIn(state, request, response)) sendJson(response, 200, current);
      },
    },
    {
      method: "POST",
      path: ORG,
      handle({ request, response, body, url }) {
        const route = managed(request, response, url);
        if (!route) return;
        if (route.kind === "invites" && !route.id) {
          const invite = {
            id: randomId(6),
            email: String(body?.email ?? ""),
            role: "member",
            createdAt: new Date().toISOString(),
            expiresAt: new Date(Date.now() + 7 * 86_400_000).toISOString(),
          };
          current.invites.push(invite);
          return sendJson(response, 200, { id: invite.id });
        }
        if (route.kind === "invites" && route.resend) {
          const found = current.invites.some((invite) => invite.id === route.id);
          return sendJson(
            response,
            found ? 200 : 404,
            found ? { success: true } : { error: "Invite not found" },
          );
        }
        sendJson(response, 404, { error: "Not found" });
      },
    },
    {
      method: "DELETE",
      path: ORG,
      handle({ request, response, url }) {
        const route = managed(request, response, url);
        if (!route || route.kind !== "invites") return route && sendJson(response, 404, {});
        current.invites = current.invites.filter((invite) => invite.id !== route.id);
        sendJson(response, 200, { success: true });
      },
    },
    {
      method: "PATCH",
      path: ORG,
      handle({ request, response, body, url }) {
        const route = managed(request, response, url);
        if (!route || route.kind !== "members") return route && sendJson(response, 404, {});
        const member = current.members.find((m) => m.userId === route.id);
        if (!member) return sendJson(response, 404, { error: "Member not found" });
        if (member.role === "owner") return sendJson(response, 403, { error: "The owner stays" });
        if (body?.status === "removed") {
          current.members = current.members.filter((m) => m.userId !== route.id);
        } else if (body?.role === "member" || body?.role === "admin") {
          member.role = body.role;
        } else {
          return sendJson(response, 400, { error: "status or role required" });
        }
        sendJson(response, 200, { success: true });
      },
    },
  ];
}
