// The identity service, as its local emulator speaks it: the client SDK pointed here with
// connectAuthEmulator(auth, "http://127.0.0.1:<port>") signs in with custom tokens, refreshes
// ID tokens and looks accounts up.
import { sendJson } from "../http.mjs";
import { ID_TOKEN_LIFETIME_S, issueIdToken, issueRefreshToken, PROJECT_ID } from "../state.mjs";
import { decodeJwt } from "../tokens.mjs";

const IDENTITY = "/identitytoolkit.googleapis.com/v1";

function fail(response, message) {
  sendJson(response, 400, {
    error: { code: 400, message, errors: [{ message, reason: "invalid" }] },
  });
}

function accountRecord(account) {
  return {
    localId: account.uid,
    email: account.email,
    emailVerified: true,
    displayName: account.displayName,
    providerUserInfo: [],
    validSince: String(Math.floor(account.createdAt / 1000)),
    createdAt: String(account.createdAt),
    lastLoginAt: String(Date.now()),
    lastRefreshAt: new Date().toISOString(),
  };
}

export default function identityRoutes(state) {
  return [
    {
      method: "POST",
      path: `${IDENTITY}/accounts:signInWithCustomToken`,
      handle({ response, body }) {
        const token = body?.token;
        const claims = decodeJwt(token);
        if (!state.customTokens.has(token) || !claims?.uid)
          return fail(response, "INVALID_CUSTOM_TOKEN");
        const account = state.accounts.get(claims.uid);
        if (!account) return fail(response, "USER_NOT_FOUND");
        sendJson(response, 200, {
          kind: "identitytoolkit#VerifyCustomTokenResponse",
          idToken: issueIdToken(state, account),
          refreshToken: issueRefreshToken(state, account.uid),
          expiresIn: String(ID_TOKEN_LIFETIME_S),
          isNewUser: false,
        });
      },
    },
    {
      method: "POST",
      path: `${IDENTITY}/accounts:lookup`,
      handle({ response, body }) {
        const claims = decodeJwt(body?.idToken);
        const account = state.idTokens.has(body?.idToken)
          ? state.accounts.get(claims?.user_id)
          : null;
        if (!account) return fail(response, "INVALID_ID_TOKEN");
        sendJson(response, 200, {
          kind: "identitytoolkit#GetAccountInfoResponse",
          users: [accountRecord(account)],
        });
      },
    },
    {
      method: "POST",
      path: "/securetoken.googleapis.com/v1/token",
      handle({ response, body }) {
        const uid =
          body?.grant_type === "refresh_token"
            ? state.refreshTokens.get(body.refresh_token)
            : undefined;
        const account = uid ? state.accounts.get(uid) : undefined;
        if (!account) return fail(response, "INVALID_REFRESH_TOKEN");
        const idToken = issueIdToken(state, account);
        sendJson(response, 200, {
          access_token: idToken,
          expires_in: String(ID_TOKEN_LIFETIME_S),
          token_type: "Bearer",
          refresh_token: body.refresh_token,
          id_token: idToken,
          user_id: account.uid,
          project_id: PROJECT_ID,
        });
      },
    },
  ];
}
