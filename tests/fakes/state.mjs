// What the stand-ins remember while they run: accounts, issued tokens, sign-in codes, scripted
// answers and the requests they received.
import { decodeJwt, randomId, unsignedJwt } from "./tokens.mjs";

export const PROJECT_ID = "murvel-local";
export const ID_TOKEN_LIFETIME_S = 3600;

export function createState() {
  return {
    accounts: new Map(), // uid → { uid, email, displayName, createdAt }
    customTokens: new Set(),
    idTokens: new Set(),
    refreshTokens: new Map(), // refresh token → uid
    codes: new Map(), // e-mail → code
    scripts: new Map(), // "METHOD /path" → queued answers
    /** @type {Array<() => void>} scripted answers with `hold`, each waiting for "/__script/release" */
    held: [],
    resetHooks: [], // what route families of their own state empty on "/__reset"
    /** @type {{ method?: string, path: string, query: string, authorization: string | null, body: unknown }[]} */
    requests: [],
    recordings: new Map(), // recording id → the recording as created
    // Presigned uploads: signatures issued, scripted behaviours, and each PUT as received.
    storage: { signatures: new Set(), script: [], uploads: [] },
    // Recorder sync: open sessions by token, device paths the backend has per account, and
    // each closing report.
    deviceSync: { sessions: new Map(), synced: new Map(), completed: [] },
  };
}

/** The account for `email`, made on first use; its id is stable for the address. */
export function accountFor(state, email) {
  const existing = [...state.accounts.values()].find((account) => account.email === email);
  if (existing) return existing;
  const uid = `user-${Buffer.from(email).toString("hex").slice(0, 24)}`;
  const account = { uid, email, displayName: email.split("@")[0], createdAt: Date.now() };
  state.accounts.set(uid, account);
  return account;
}

export function issueCustomToken(state, uid) {
  const now = Math.floor(Date.now() / 1000);
  const token = unsignedJwt({ uid, iat: now, exp: now + 3600, jti: randomId() });
  state.customTokens.add(token);
  return token;
}

export function issueIdToken(state, account) {
  const now = Math.floor(Date.now() / 1000);
  const token = unsignedJwt({
    iss: `https://securetoken.google.com/${PROJECT_ID}`,
    aud: PROJECT_ID,
    auth_time: now,
    user_id: account.uid,
    sub: account.uid,
    iat: now,
    exp: now + ID_TOKEN_LIFETIME_S,
    email: account.email,
    email_verified: true,
    firebase: { identities: { email: [account.email] }, sign_in_provider: "custom" },
    jti: randomId(),
  });
  state.idTokens.add(token);
  return token;
}

export function issueRefreshToken(state, uid) {
  const token = randomId(24);
  state.refreshTokens.set(token, uid);
  return token;
}

/** The account a bearer ID token belongs to, or null when we never issued it or it expired. */
export function accountOfIdToken(state, token) {
  if (!state.idTokens.has(token)) return null;
  const payload = decodeJwt(token);
  if (!payload || payload.exp * 1000 <= Date.now()) return null;
  return state.accounts.get(payload.user_id) ?? null;
}
