// Where the app finds the services outside it. Vite writes the VITE_* variables in at build
// time; unset ones take the production values below, so a plain `npm run build` is the
// product, and tests or `make run` point the same code at the local stand-ins.
import { atStandIns } from "./stand-ins";

const env = import.meta.env;

function setting(value: string | undefined, fallback: string): string {
  return value !== undefined && value.trim() !== "" ? value.trim() : fallback;
}

/** Every relative API path is resolved against this; never ends in "/". */
export const API_BASE_URL = setting(
  atStandIns(env.VITE_API_BASE_URL),
  "https://api.murvel.app",
).replace(/\/+$/, "");

/** The identity service's project. The web key has no default: a build without it cannot sign in. */
export const IDENTITY_CONFIG = {
  apiKey: setting(env.VITE_FIREBASE_API_KEY, ""),
  authDomain: setting(env.VITE_FIREBASE_AUTH_DOMAIN, "murvel-app.firebaseapp.com"),
  projectId: setting(env.VITE_FIREBASE_PROJECT_ID, "murvel-app"),
  appId: setting(env.VITE_FIREBASE_APP_ID, ""),
};

/** Set only for tests and local runs: the identity stand-in that speaks the emulator protocol. */
export const IDENTITY_EMULATOR_URL = setting(atStandIns(env.VITE_IDENTITY_EMULATOR_URL), "");

const WEB_SITE_URL = setting(env.VITE_WEB_SITE_URL, "https://murvel.app").replace(/\/+$/, "");

export const EXTERNAL_LINKS = {
  privacyPolicyWeb: `${WEB_SITE_URL}/privacy`,
  termsOfUseWeb: `${WEB_SITE_URL}/terms`,
  community: `${WEB_SITE_URL}/community`,
  slackCommunity: `${WEB_SITE_URL}/slack`,
  helpGuide: `${WEB_SITE_URL}/guide`,
  feedback: `${WEB_SITE_URL}/feedback`,
  supportEmail: "support@murvel.app",
  apiDocs: `${WEB_SITE_URL}/docs/api`,
  website: `${WEB_SITE_URL}/`,
} as const;

/** The outside assistant that memory is imported from; its page takes a first message as `q`. */
export const CHATGPT_URL = setting(env.VITE_CHATGPT_URL, "https://chatgpt.com/").replace(
  /\/*$/,
  "/",
);
