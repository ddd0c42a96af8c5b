// Where analytics goes. The project key has no default, so a build made without one (tests,
// local runs) records nothing; the proxy host defaults to the product's own, which keeps the
// client inside the pages' connection policy.
import { atStandIns } from "../stand-ins";

const env = import.meta.env;

export const ANALYTICS_PROJECT_KEY = (env.VITE_ANALYTICS_PROJECT_KEY ?? "").trim();

export const ANALYTICS_HOST =
  (atStandIns(env.VITE_ANALYTICS_HOST) ?? "").trim() || "https://analytics.murvel.app";

/** A vendor prefix of three letters and "_", then 43 letters and digits. */
export function isAnalyticsProjectKey(key: string): boolean {
  return /^[A-Za-z]{3}_[A-Za-z0-9]{43}$/.test(key);
}

/**
 * The client drops events of a browser under automation as a bot's. Builds for driven
 * end-to-end runs against the stand-ins turn this on to see their own events.
 */
export const ANALYTICS_COUNT_AUTOMATED =
  (env.VITE_ANALYTICS_COUNT_AUTOMATED ?? "").trim() === "true";
