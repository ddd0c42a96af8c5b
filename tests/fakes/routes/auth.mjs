// The backend's sign-in routes: the desktop start endpoint with the page it hands out, and the
// e-mail code. The code is printed, since no mail leaves this machine.
import { sendHtml, sendJson } from "../http.mjs";
import { accountFor, issueCustomToken } from "../state.mjs";

const ADDRESS = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;
const DESKTOP_USER = "desktop.user@example.com";

const escapeHtml = (text) => text.replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);

export default function authRoutes(state, { origin }) {
  return [
    {
      method: "POST",
      path: "/api/v1/auth/desktop/start",
      handle({ response, body }) {
        const provider = body?.provider;
        if (provider !== "google" && provider !== "apple") {
          return sendJson(response, 400, { error: "Unknown provider" });
        }
        sendJson(response, 200, { data: { authUrl: `${origin()}/auth/desktop/${provider}` } });
      },
    },
    {
      // Stands in for the provider's consent page: it ends where the real one does, in the
      // "murvel://auth" link carrying a custom token.
      method: "GET",
      path: /^\/auth\/desktop\/(google|apple)$/,
      handle({ response }) {
        const account = accountFor(state, DESKTOP_USER);
        const link = `murvel://auth?token=${encodeURIComponent(issueCustomToken(state, account.uid))}&uid=${account.uid}`;
        sendHtml(
          response,
          200,
          `<!doctype html><title>Sign in to Murvel</title><p>Signed in as ${escapeHtml(account.email)}.</p>` +
            `<p><a id="return" href="${escapeHtml(link)}">Return to Murvel</a></p>`,
        );
      },
    },
    {
      method: "POST",
      path: "/api/v1/auth/email/send-otp",
      handle({ response, body }) {
        const email = typeof body?.email === "string" ? body.email.trim().toLowerCase() : "";
        if (!ADDRESS.test(email))
          return sendJson(response, 400, { error: "Invalid email address" });
        const code = String(Math.floor(100000 + Math.random() * 900000));
        state.codes.set(email, code);
        console.log(`[fakes] Sign-in code for ${email}: ${code}`);
        sendJson(response, 200, {
          success: true,
          message: "OTP sent successfully",
          expiresIn: 600,
        });
      },
    },
    {
      method: "POST",
      path: "/api/v1/auth/email/verify-otp",
      handle({ response, body }) {
        const email = typeof body?.email === "string" ? body.email : "";
        if (!state.codes.has(email) || state.codes.get(email) !== body?.otp) {
          return sendJson(response, 400, { error: "Invalid verification code" });
        }
        state.codes.delete(email);
        const account = accountFor(state, email);
        sendJson(response, 200, {
          success: true,
          data: {
            token: issueCustomToken(state, account.uid),
            user: { uid: account.uid, email: account.email },
          },
        });
      },
    },
  ];
}
